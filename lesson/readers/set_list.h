#pragma once
// Set lists setn.lst: the unit titles of one set, by the same item rules as the
// fields of the settings file (quoted or unquoted, comma or line end between).
#include <array>
#include <string>
#include <string_view>

using TitleList = std::array<std::string, 20>;

// "set" + the set entry exactly as typed + ".lst".
std::string set_list_name(const std::string& set_text);

// The bytes of the set list of set_text: 53 when missing, 9 beyond most_small_file_bytes,
// 64 for a refused name, 75 for anything but a regular file.
std::string read_set_list_bytes(const std::string& set_text);
// Fills positions 1 to n of titles (n at most 20) and returns n; later positions keep
// what they held. Raises what reading the bytes raises, and 62 when empty.
int read_set_list(const std::string& set_text, TitleList& titles);
// The same on bytes already read.
int parse_set_list(std::string_view bytes, TitleList& titles);
