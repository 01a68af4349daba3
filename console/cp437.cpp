#include "console/cp437.h"

#include <array>

namespace {

// 0x00-0x1F: the graphic symbols shown for the control bytes (0x00 as a blank).
constexpr std::array<char32_t, 32> low_glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};

// 0x80-0xFF; 0xFF (no-break space) is drawn as a plain blank.
constexpr std::array<char32_t, 128> high_glyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0020,  // F8
};

// Look-alikes that keyboards give for a character of the code page.
struct Alias {
  char32_t code;
  unsigned char byte;
};
constexpr Alias aliases[] = {
    {0x00A0, 0xFF},  // no-break space
    {0x03B2, 0xE1},  // Greek beta for the sharp s glyph
    {0x03BC, 0xE6},  // Greek mu for the micro sign
    {0x2126, 0xEA},  // ohm sign
    {0x2211, 0xE4},  // n-ary sum
    {0x2208, 0xEE},  // element of
};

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

char32_t cp437_to_unicode(unsigned char byte) {
  if (byte < 0x20) return low_glyphs[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return byte;
  return high_glyphs[byte - 0x80];
}

std::optional<unsigned char> cp437_byte_for(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<unsigned char>(code);
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return std::nullopt;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 0x20 || byte == 0xFF) continue;  // blanks: typed as the space itself
    if (cp437_to_unicode(static_cast<unsigned char>(byte)) == code)
      return static_cast<unsigned char>(byte);
  }
  for (const Alias& alias : aliases)
    if (alias.code == code) return alias.byte;
  return std::nullopt;
}

WideGlyph cp437_wide(unsigned char byte) {
  const char32_t glyph = cp437_to_unicode(byte);
  switch (byte) {
    case 0xB0: case 0xB1: case 0xB2:  // shades
    case 0xDB: case 0xDC: case 0xDF:  // full, lower and upper blocks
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
  return code >= lead.least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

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
