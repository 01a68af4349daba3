#pragma once
// The text a flash-card field in HTML shows: tags dropped (a line break or a block
// becomes a blank), entities turned into their characters, runs of blanks made one.
#include <string>
#include <string_view>

std::u32string html_to_text(std::u32string_view html);
