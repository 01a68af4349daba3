// Outside text in messages: escaped and cut, never passed to the terminal raw.
#include <gtest/gtest.h>

#include "console/echo.h"

namespace {

TEST(Echoed, ControlsEscapedAndLongValuesCut) {
  const struct {
    std::string text;
    std::size_t most;
    std::string shown;
  } cases[] = {
      {"plain name.txt", 80, "plain name.txt"},
      {"días ñ ¿?", 80, "días ñ ¿?"},  // letters stay as they are
      {"a\tb\nc\rd", 80, "a\\tb\\nc\\rd"},
      {"\x1b]0;title\x07", 80, "\\e]0;title\\x07"},
      {"del\x7f", 80, "del\\x7F"},
      {"back\\slash", 80, "back\\\\slash"},
      {"c1 \xc2\x9b"
       "2J",
       80, "c1 \\u009B2J"},  // CSI written in UTF-8
      {"raw \x9b"
       "2J \xff",
       80, "raw \\x9B2J \\xFF"},                                    // bytes of no UTF-8 sequence
      {"\xc0\xaf \xed\xa0\x80", 80, "\\xC0\\xAF \\xED\\xA0\\x80"},  // overlong, surrogate
      {"abcdef", 4, "abcd…"},
      {"abcd", 4, "abcd"},
      {"abcñ", 4, "abc…"},  // never cut inside a sequence
      {std::string(100'000, 'x'), 80, std::string(80, 'x') + "…"},
  };
  for (const auto& c : cases) EXPECT_EQ(echoed(c.text, c.most), c.shown) << c.text.substr(0, 20);
}

}  // namespace
