#pragma once
// Outside text (file names, environment and option values, lines of a file) as a
// message shows it: control characters escaped, so none reaches the terminal, and a long
// value cut with an ellipsis.
#include <cstddef>
#include <string>
#include <string_view>

// No name or value a message needs to show comes near this.
constexpr std::size_t most_echoed_bytes = 80;

// "\t", "\n", "\r", "\e" and "\xHH" for the C0 controls, DEL and any byte of no UTF-8
// sequence, "\u0085" and the like for the C1 controls written in UTF-8, a backslash
// doubled; cut after most_bytes bytes of the text (never inside a UTF-8 sequence)
// with "…".
std::string echoed(std::string_view text, std::size_t most_bytes = most_echoed_bytes);
