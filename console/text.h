#pragma once
// Program texts are written in UTF-8 in the source and shown as code page 437 bytes.
#include <string>
#include <string_view>

// Converts the Spanish letters and marks the programs use (á é í ó ú ü ñ ¡ ¿ ...) and
// plain ASCII; any other character becomes '?'.
std::string cp437(std::string_view utf8);
