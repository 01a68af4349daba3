#pragma once
// Text between UTF-8 files and the code page 437 lines of a unit file.
#include <string>
#include <string_view>

// The code page 437 form of a field; raises Refusal (on line) naming the first
// character that has none and the nearest that has one. A letter followed by a
// combining accent counts as the accented letter.
std::string field_to_cp437(std::u32string_view text, int line);

// UTF-8 of a unit-file line, such that field_to_cp437 gives the same bytes back.
std::string cp437_to_utf8(std::string_view bytes);
