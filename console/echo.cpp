#include "console/echo.h"

#include <cstdio>

#include "console/cp437.h"

namespace {

std::string escape_of(unsigned code, bool character = false) {
  switch (code) {
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case 0x1B: return "\\e";
    case '\\': return "\\\\";
  }
  char text[12];
  std::snprintf(text, sizeof text, character ? "\\u%04X" : "\\x%02X", code);
  return text;
}

// The bytes of the character at text[at]: a UTF-8 character's length when one begins
// there, else 1.
std::size_t character_length(std::string_view text, std::size_t at) {
  std::size_t end = at;
  char32_t code;
  return decode_utf8(text, end, code) ? end - at : 1;
}

}  // namespace

std::string echoed(std::string_view text, std::size_t most_bytes) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = character_length(text, at);
    if (at + length > most_bytes) return out + "…";
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const unsigned second = length == 2 ? static_cast<unsigned char>(text[at + 1]) : 0;
    // A byte of no UTF-8 sequence is escaped too: some terminals take 0x9B as a control.
    if (lead < 0x20 || lead == 0x7F || lead == '\\' || (length == 1 && lead >= 0x80))
      out += escape_of(lead);
    else if (lead == 0xC2 && second >= 0x80 && second < 0xA0)  // U+0080 to U+009F
      out += escape_of(second, true);
    else
      out.append(text, at, length);
    at += length;
  }
  return out;
}
