#include "console/text.h"

#include "console/cp437.h"

std::string utf8_to_cp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t code = 0;
    if (!decode_utf8(utf8, i, code)) {  // never in the program's own texts
      out += '?';
      ++i;
    } else if (code < 0x80) {  // ASCII stands for itself, control characters included
      out += char(code);
    } else {
      out += char(cp437_byte_for(code).value_or('?'));
    }
  }
  return out;
}
