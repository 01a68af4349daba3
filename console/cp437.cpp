/*
 * Maps code page 437 bytes to character pairs for double-width cells, and converts between code
 * points and UTF-8. Decoding is split into a check of the lead byte and a check of the finished
 * code, which decode_utf8 applies around its loop over the continuation bytes. Nothing here keeps
 * state between calls.
 */
#include "console/cp437.h"

#include <array>

namespace {

constexpr char32_t light_horizontal = 0x2500;
constexpr char32_t double_horizontal = 0x2550;

// The right-hand arm of the line characters 0xB3-0xDA: 0 none, 1 single, 2 double.
constexpr std::array<unsigned char, 0xDB - 0xB3> right_arm = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // B3-BF: │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    1, 1, 1, 1, 1, 1, 2, 1,                 // C0-C7: └ ┴ ┬ ├ ─ ┼ ╞ ╟
    2, 2, 2, 2, 2, 2, 2, 2,                 // C8-CF: ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    1, 2, 1, 1, 2, 2, 1, 1,                 // D0-D7: ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    2, 0, 1,                                // D8-DA: ╪ ┘ ┌
};

}  // namespace

// Shades and full-width blocks repeat themselves, and line characters with an arm to the right are
// extended by a matching horizontal. 0xC4 has index 17 in right_arm, value 1, so a light line
// follows it; 0xBF has 0 and gets a blank.
WideGlyph cp437_wide(unsigned char byte) {
  const char32_t glyph = cp437_to_unicode(byte);
  switch (byte) {
    case 0xB0:
    case 0xB1:
    case 0xB2:  // shades
    case 0xDB:
    case 0xDC:
    case 0xDF:  // full, lower and upper blocks
      return {glyph, glyph};
    case 0xDD: return {0x2588, ' '};  // left half: the whole left column
    case 0xDE: return {' ', 0x2588};  // right half: the whole right column
    default: break;
  }
  if (byte >= 0xB3 && byte <= 0xDA) {
    switch (right_arm[byte - 0xB3]) {
      case 1: return {glyph, light_horizontal};
      case 2: return {glyph, double_horizontal};
      default: break;
    }
  }
  return {glyph, ' '};
}

// Does not check the code. U+00E1 becomes C3 A1: 0xE1 >> 6 is 3, and the low six bits are 0x21.
void append_utf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += char(code);
    return;
  }
  if (code < 0x800) {
    text += char(0xC0 | (code >> 6));
  } else {
    if (code < 0x10000) {
      text += char(0xE0 | (code >> 12));
    } else {
      text += char(0xF0 | (code >> 18));
      text += char(0x80 | ((code >> 12) & 0x3F));
    }
    text += char(0x80 | ((code >> 6) & 0x3F));
  }
  text += char(0x80 | (code & 0x3F));
}

std::optional<Utf8Lead> utf8_lead(unsigned char byte) {
  if (byte < 0x80) return Utf8Lead{byte, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return Utf8Lead{char32_t(byte & 0x1F), 1, 0x80};
  if (byte >= 0xE0 && byte <= 0xEF) return Utf8Lead{char32_t(byte & 0x0F), 2, 0x800};
  if (byte >= 0xF0 && byte <= 0xF4) return Utf8Lead{char32_t(byte & 0x07), 3, 0x10000};
  return std::nullopt;
}

bool utf8_code_allowed(char32_t code, const Utf8Lead& lead) {
  // The lead byte alone cannot rule these out: E0 80 80 assembles to 0, under its least 0x800, and
  // F4 90 80 80 to 0x110000.
  return code >= lead.least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// The caller must pass pos inside bytes, since the first byte is read unchecked. On failure code
// may already hold a partial value.
bool decode_utf8(std::string_view bytes, std::size_t& pos, char32_t& code) {
  const auto lead = utf8_lead(static_cast<unsigned char>(bytes[pos]));
  if (!lead) return false;
  code = lead->bits;
  std::size_t at = pos + 1;
  for (int k = 0; k < lead->continuations; ++k, ++at) {
    if (at >= bytes.size() || (static_cast<unsigned char>(bytes[at]) & 0xC0) != 0x80) return false;
    code = (code << 6) | (static_cast<unsigned char>(bytes[at]) & 0x3F);
  }
  if (!utf8_code_allowed(code, *lead)) return false;
  pos = at;
  return true;
}
