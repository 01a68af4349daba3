#pragma once
// The text of a file to import: UTF-8 with or without a byte-order mark, LF or CR LF
// line ends, decoded into lines of characters that remember their line number.
#include <string>
#include <string_view>
#include <vector>

// What some editors put before UTF-8 text; an import takes it off.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// A refused input: the line it is on (1 up; 0 for the file as a whole) and why.
struct Refusal {
  int line = 0;
  std::string reason;
};

struct SourceLine {
  int number = 0;  // 1 up
  std::u32string text;
};

// Raises Refusal on bytes that are not UTF-8, naming the line and the byte.
std::vector<SourceLine> source_lines(std::string_view bytes);

// The characters of UTF-8 text; raises Refusal (on line) where it is not UTF-8.
std::u32string from_utf8(std::string_view bytes, int line);
std::string to_utf8(std::u32string_view text);
// The length of the UTF-8 sequence at bytes[at]; 0 when none begins there.
std::size_t utf8_length_at(std::string_view bytes, std::size_t at);
// "U+2019" and the like.
std::string code_point_name(char32_t code);
