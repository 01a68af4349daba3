#pragma once
// Code page 437 at the output edge: every byte has a printable glyph, so no byte
// from a file ever reaches the terminal as a control sequence.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437_glyphs.h"

// The glyph drawn for a byte: 0x00 and 0xFF as blanks, 0x01-0x1F and 0x7F as the
// IBM graphic symbols, 0x80-0xFE the standard code page 437 glyphs.
constexpr char32_t cp437_to_unicode(unsigned char byte) {
  if (byte < 0x20) return cp437_glyphs::low[byte];
  if (byte == 0x7F) return cp437_glyphs::del;
  if (byte < 0x80) return byte;
  return cp437_glyphs::high[byte - 0x80];
}

// The byte for a typed character; nothing when it has no code page 437 form.
// Control characters have none: the key decoder deals with them.
constexpr std::optional<unsigned char> cp437_byte_for(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<unsigned char>(code);
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return std::nullopt;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 0x20 || byte == 0xFF) continue;  // blanks: typed as the space itself
    if (cp437_to_unicode(static_cast<unsigned char>(byte)) == code)
      return static_cast<unsigned char>(byte);
  }
  for (const cp437_glyphs::Alias& alias : cp437_glyphs::aliases)
    if (alias.code == code) return alias.byte;
  return std::nullopt;
}

// The same byte where a table needs it at compile time, written as its character
// (cp437_char(U'á')); a character without one fails the build. Texts go through
// utf8_to_cp437 (console/text.h) instead.
consteval char cp437_char(char32_t code) {
  const auto byte = cp437_byte_for(code);
  if (!byte) throw "this character has no code page 437 byte";
  return char(*byte);
}

// A cell drawn two terminal columns wide (40-column mode): the glyph, then a filler
// that keeps line and block drawings joined.
struct WideGlyph {
  char32_t left;
  char32_t right;
};
WideGlyph cp437_wide(unsigned char byte);

// Appends the UTF-8 form of a character (below 0x110000) to text.
void append_utf8(std::string& text, char32_t code);

// The first byte of a UTF-8 sequence: the bits it carries, how many continuation bytes
// follow, and the least code the whole may give (smaller ones are overlong forms).
struct Utf8Lead {
  char32_t bits;
  int continuations;
  char32_t least;
};
// Nothing for a byte that starts no sequence (a continuation byte, C0, C1, F5 to FF).
std::optional<Utf8Lead> utf8_lead(unsigned char byte);
// A code UTF-8 may carry once assembled from lead: not overlong, no surrogate, at most U+10FFFF.
bool utf8_code_allowed(char32_t code, const Utf8Lead& lead);
// The one UTF-8 decoder of whole text: the character at pos into code, pos moved past
// it; false, pos unmoved, when the bytes there are not UTF-8. The key decoder, which
// gets a byte at a time, assembles its characters from the two above.
bool decode_utf8(std::string_view bytes, std::size_t& pos, char32_t& code);
