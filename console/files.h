#pragma once
// Files of the current directory: read whole, replaced atomically; every failure
// raised as its error number.
#include <string>
#include <string_view>

// Raises 64 for a name holding a path separator or a control character.
void check_file_name(const std::string& name);
// The whole content; 53 when missing.
std::string read_whole_file(const std::string& name);
// Writes a temporary file beside it, flushes it to disk and renames it over the old one.
void replace_file(const std::string& name, std::string_view bytes);
// The error number of an operating system error code.
int error_number_for_errno(int errno_value);
