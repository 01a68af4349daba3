#pragma once
// Program texts are written in UTF-8 in the source and shown as code page 437 bytes.
#include <string>
#include <string_view>

// ASCII stands for itself; a character with no code page 437 form becomes '?'.
std::string utf8_to_cp437(std::string_view utf8);
