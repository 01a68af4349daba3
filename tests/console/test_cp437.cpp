/*
 * Checks the code page 437 table from byte to glyph, from glyph back to byte, at compile time and
 * for double-width cells. Bytes 0x00, 0x20 and 0xFF all draw as blanks, and a blank leads back to
 * 0x20 alone, which is why the round trips run from 1 to 254 and test the blank separately.
 */
#include <gtest/gtest.h>

#include "console/cp437.h"

namespace {

struct Glyph {
  unsigned char byte;
  char32_t code;
};

TEST(Cp437, BytesDrawAsTheirGlyphs) {
  const Glyph cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x02, U'☻'}, {0x03, U'♥'}, {0x07, U'•'}, {0x0A, U'◙'},
      {0x0D, U'♪'}, {0x14, U'¶'}, {0x15, U'§'}, {0x1B, U'←'}, {0x1F, U'▼'}, {0x20, U' '},
      {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x81, U'ü'}, {0x82, U'é'},
      {0x9E, U'₧'}, {0xA0, U'á'}, {0xA1, U'í'}, {0xA2, U'ó'}, {0xA3, U'ú'}, {0xA4, U'ñ'},
      {0xA5, U'Ñ'}, {0xA8, U'¿'}, {0xAD, U'¡'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'},
      {0xC9, U'╔'}, {0xCD, U'═'}, {0xDA, U'┌'}, {0xDB, U'█'}, {0xDF, U'▀'}, {0xE1, U'ß'},
      {0xE6, U'µ'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U' '},
  };
  for (const Glyph& c : cases)
    EXPECT_EQ(cp437_to_unicode(c.byte), c.code) << "byte " << int(c.byte);
}

// No byte from a file may reach the terminal as a control character.
TEST(Cp437, EveryByteHasAPrintableGlyph) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t code = cp437_to_unicode(static_cast<unsigned char>(byte));
    EXPECT_GE(code, U' ') << "byte " << byte;
    // Besides the codes below the blank, Unicode has control characters at 0x7F to 0x9F.
    EXPECT_FALSE(code >= 0x7F && code < 0xA0) << "byte " << byte;
  }
}

TEST(Cp437, EveryGlyphButTheBlanksLeadsBackToItsByte) {
  for (int byte = 1; byte < 255; ++byte) {
    const auto back = cp437_byte_for(cp437_to_unicode(static_cast<unsigned char>(byte)));
    // ASSERT leaves the test here, before an empty result is dereferenced below.
    ASSERT_TRUE(back.has_value()) << "byte " << byte;
    EXPECT_EQ(*back, byte);
  }
  EXPECT_EQ(cp437_byte_for(U' '), 0x20);
}

// The byte a table takes at compile time is the one typing the glyph gives, for every
// byte but the blanks.
static_assert([]() consteval {
  // A mismatch stops the build. The byte is cast to char for the comparison because, where char is
  // signed, bytes from 0x80 up are negative.
  for (int byte = 1; byte < 255; ++byte)
    if (cp437_char(cp437_to_unicode(static_cast<unsigned char>(byte))) != char(byte)) return false;
  return cp437_char(U' ') == ' ';
}());

TEST(Cp437, CharactersWithoutAFormHaveNoByte) {
  // A control code has no byte even where the byte of that number has a glyph: byte 0x0A draws ◙,
  // and only ◙ leads back to it.
  for (char32_t code : {U'Á', U'€', U'ł', U'ő', U'\U0001F600', char32_t(0x07), char32_t(0x0A),
                        char32_t(0x1B), char32_t(0x85), char32_t(0x9B), char32_t(0xD800)})
    EXPECT_FALSE(cp437_byte_for(code).has_value()) << "U+" << std::hex << unsigned(code);
}

TEST(Cp437, LookAlikesFindTheirByte) {
  EXPECT_EQ(cp437_byte_for(0x00A0), 0xFF);  // no-break space
  // Byte 0xE1 draws as ß, so β finds a byte that does not lead back to β.
  EXPECT_EQ(cp437_byte_for(U'β'), 0xE1);
  EXPECT_EQ(cp437_byte_for(U'μ'), 0xE6);
  EXPECT_EQ(cp437_byte_for(U'Ω'), 0xEA);
}

struct Wide {
  unsigned char byte;
  char32_t left, right;
};

// In 40-column mode a box must stay joined: whatever reaches the right edge continues.
TEST(Cp437, DoubleWidthCellsKeepDrawingsJoined) {
  // clang-format off
  const Wide cases[] = {
      {'A', U'A', U' '},   {0xA0, U'á', U' '},  {0xC4, U'─', U'─'}, {0xCD, U'═', U'═'},
      {0xDA, U'┌', U'─'},  {0xC9, U'╔', U'═'},  {0xD5, U'╒', U'═'}, {0xD6, U'╓', U'─'},
      {0xC3, U'├', U'─'},  {0xCC, U'╠', U'═'},  {0xC5, U'┼', U'─'}, {0xBF, U'┐', U' '},
      {0xBB, U'╗', U' '},  {0xB3, U'│', U' '},  {0xBA, U'║', U' '}, {0xD9, U'┘', U' '},
      {0xB4, U'┤', U' '},  {0xDB, U'█', U'█'},  {0xB1, U'▒', U'▒'}, {0xDC, U'▄', U'▄'},
      {0xDF, U'▀', U'▀'},  {0xDD, U'█', U' '},  {0xDE, U' ', U'█'}, {0xFE, U'■', U' '},
      {0x00, U' ', U' '},
  };
  // clang-format on
  for (const Wide& c : cases) {
    // The right cell carries on only what touches the right edge: ┌ gets ─ and ┐ a blank. A half
    // block fills one whole cell of the two, so 0xDD gives █ and a blank, 0xDE the reverse.
    const WideGlyph glyph = cp437_wide(c.byte);
    EXPECT_EQ(glyph.left, c.left) << "byte " << int(c.byte);
    EXPECT_EQ(glyph.right, c.right) << "byte " << int(c.byte);
  }
}

}  // namespace
