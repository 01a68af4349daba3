/*
 * Decodes UTF-8 bytes into code points, whole or line by line, and encodes them back. from_utf8
 * and source_lines step through the bytes with decode_utf8, which moves pos past each character it
 * takes; at the first sequence it rejects they throw a Refusal, so no partly decoded text is
 * returned.
 */
#include "units/source_text.h"

#include <cstdio>

#include "console/cp437.h"

namespace {

std::string hex_byte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

Refusal not_utf8(int line, char byte) {
  return Refusal{line, "the byte " + hex_byte(static_cast<unsigned char>(byte)) +
                           " is not UTF-8; save the file as UTF-8 text"};
}

}  // namespace

std::u32string from_utf8(std::string_view bytes, int line) {
  std::u32string text;
  std::size_t pos = 0;
  char32_t code;
  while (pos < bytes.size()) {
    if (!decode_utf8(bytes, pos, code)) throw not_utf8(line, bytes[pos]);
    text += code;
  }
  return text;
}

std::vector<SourceLine> source_lines(std::string_view bytes) {
  if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
  std::vector<SourceLine> lines;
  SourceLine line{1, {}};
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (bytes[pos] == '\n') {
      // A CR goes only as the last character of its line; one further in stays in the text.
      if (!line.text.empty() && line.text.back() == U'\r') line.text.pop_back();
      lines.push_back(std::move(line));
      line = SourceLine{int(lines.size()) + 1, {}};
      ++pos;
      continue;
    }
    char32_t code;
    if (!decode_utf8(bytes, pos, code)) throw not_utf8(line.number, bytes[pos]);
    line.text += code;
  }
  if (!line.text.empty() && line.text.back() == U'\r') line.text.pop_back();
  if (!line.text.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string to_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t code : text) append_utf8(out, code);
  return out;
}

std::string code_point_name(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(code));
  return text;
}

std::size_t utf8_length_at(std::string_view bytes, std::size_t at) {
  std::size_t pos = at;
  char32_t code;
  return decode_utf8(bytes, pos, code) ? pos - at : 0;
}
