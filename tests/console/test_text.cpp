// The program's own texts, written in UTF-8, as the code page 437 bytes shown.
#include <gtest/gtest.h>

#include "console/text.h"

namespace {

TEST(Utf8ToCp437, TextsBecomeTheirCodePageBytes) {
  // clang-format off
  const struct {
    const char* utf8;
    std::string cp437;
  } cases[] = {
      {"", ""},
      {"Press ENTER to Continue", "Press ENTER to Continue"},
      {"¿Está incluida?", "\xA8" "Est\xA0 incluida?"},
      {"¡Sí, señor! Ñandú, pingüino, Éxito",
       "\xADS\xA1, se\xA4or! \xA5" "and\xA3, ping\x81ino, \x90xito"},
      {"╔═╗ ░▒▓ █ ·", "\xC9\xCD\xBB \xB0\xB1\xB2 \xDB \xFA"},
      {"a\tb\r\n\x01", "a\tb\r\n\x01"},  // ASCII controls stand for themselves
      {"Á €", "? ?"},                    // no code page 437 form
      {"\xC3 \xE2\x82" "a", "? ??a"},    // each byte of no whole UTF-8 character
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
