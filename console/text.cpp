#include "console/text.h"

#include "console/cp437.h"

std::string utf8_to_cp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char b = utf8[i];
    if (b < 0x80) {  // ASCII stands for itself, control characters included
      out += char(b);
      ++i;
      continue;
    }
    int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    char32_t code = b & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    i += length;
    out += char(cp437_byte_for(code).value_or('?'));
  }
  return out;
}
