#include "speech/speech_text.h"

#include "console/cp437.h"

namespace {

// Letters, digits and punctuation: ASCII and the accented letters, ¿ ¡ « » ª º of the
// code page. Box drawing, Greek and the control glyphs would be read out by name.
bool sayable(unsigned char byte) {
  return (byte >= 0x21 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xA8) ||
         (byte >= 0xAD && byte <= 0xAF) || byte == 0xE1;
}

bool letter_or_digit(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || (byte >= 0x80 && byte <= 0xA7) || byte == 0xE1;
}

}  // namespace

std::string speech_text(std::string_view line) {
  std::string text;
  int depth = 0;  // of parentheses
  bool blank_due = false;
  bool any_word = false;
  for (unsigned char byte : line) {
    if (byte == '(') {
      ++depth;
      blank_due = true;
      continue;
    }
    if (depth > 0) {
      if (byte == ')') --depth;
      continue;
    }
    if (!sayable(byte)) {
      blank_due = true;
      continue;
    }
    if (blank_due && !text.empty()) text += ' ';
    blank_due = false;
    any_word = any_word || letter_or_digit(byte);
    append_utf8(text, cp437_to_unicode(byte));
  }
  if (!any_word) text.clear();
  return text;
}
