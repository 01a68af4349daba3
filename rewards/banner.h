#pragma once
// The block-letter banner of an odd item's reward.
#include <array>
#include <string_view>

struct Console;

// ZAV in letters drawn with their own capitals, framed by II pairs.
extern const std::array<std::string_view, 14> banner_lines;

// Prints the 14 lines one below the other from the cursor.
void show_banner(Console&);
