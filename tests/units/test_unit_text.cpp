// Text between UTF-8 and code page 437, and HTML fields turned into text.
#include <gtest/gtest.h>

#include "units/cp437_text.h"
#include "units/html_text.h"
#include "units/source_text.h"

namespace {

// Gives the reason of the refusal, or an empty text when there was none, so a caller searching it
// for words then fails. The 7 is arbitrary and must come back as the refusal's line.
std::string refusal_of(std::u32string_view text) {
  try {
    field_to_cp437(text, 7);
  } catch (const Refusal& refusal) {
    EXPECT_EQ(refusal.line, 7);
    return refusal.reason;
  }
  return "";
}

TEST(Cp437Text, SpanishLettersAndMarksBecomeTheirBytesComposedOrNot) {
  EXPECT_EQ(field_to_cp437(U"¿Qué? ¡Sí! año pingüino Éxito", 1),
            "\xA8Qu\x82? \xADS\xA1! a\xA4o ping\x81ino \x90xito");
  // The expected text is split before its last "a" because a hex escape takes in as many hex
  // digits as follow, and "\xA1a" would be read as one number.
  EXPECT_EQ(field_to_cp437(U"an\u0303o di\u0301a", 1),
            "a\xA4o d\xA1"
            "a");  // combining accents
}

TEST(Cp437Text, ACharacterWithoutAFormIsNamedWithWhatToWriteInstead) {
  const struct {
    std::u32string text;
    std::string reason_holds;
  } cases[] = {
      {U"you\u2019re",
       "\"\u2019\" (U+2019, right single quotation mark) has no code page 437 form; write ' "
       "instead"},
      {U"\u201Cquoted\u201D",
       "U+201C, left double quotation mark) has no code page 437 form; write \" instead"},
      {U"\u00C1frica", "U+00C1, capital A with acute) has no code page 437 form; write A instead"},
      {U"wait\u2026", "write ... instead"},
      {U"\U0001F600", "(U+1F600) has no code page 437 form; write it another way"},
      {U"tab\there", "the control character U+0009"},
  };
  for (const auto& c : cases)
    EXPECT_NE(refusal_of(c.text).find(c.reason_holds), std::string::npos) << refusal_of(c.text);
}

// Byte 9 must come back too, although a tab character is refused above, so cp437_to_utf8 has to
// give the low bytes as characters other than the controls.
TEST(Cp437Text, EveryByteButNulComesBackFromItsUtf8) {
  // An int counter, since a char can never reach 256 and the loop would not end.
  for (int byte = 1; byte < 256; ++byte) {
    const std::string line(1, char(byte));
    const std::string text = cp437_to_utf8(line);
    EXPECT_EQ(field_to_cp437(from_utf8(text, 1), 1), line) << "byte " << byte;
  }
}

// Block tags and line breaks part words with a blank, while <b> and <i> vanish without one. Runs
// of blanks, &nbsp; included, shrink to one. What is no valid entity stays as written: an unknown
// name, one without its semicolon, zero or a surrogate. A "<" before a blank opens no tag.
TEST(HtmlText, TagsEntitiesAndBlanks) {
  const struct {
    std::u32string html;
    std::u32string text;
  } cases[] = {
      {U"<b>Hola</b>", U"Hola"},
      {U"<div>uno</div><div>dos</div>", U"uno dos"},
      {U"a<br/>b<BR>c", U"a b c"},
      {U"  many \n  blanks  ", U"many blanks"},
      {U"&iquest;Qu&eacute; tal?", U"¿Qué tal?"},
      {U"&#161;S&#xED;! &#X263a;", U"¡Sí! \u263A"},
      {U"caf&eacute;&nbsp;&nbsp;solo", U"café solo"},
      {U"&unknown; &amp &#0; &#xD800;", U"&unknown; &amp &#0; &#xD800;"},
      {U"1 < 2 and <i>x</i>", U"1 < 2 and x"},
      {U"a < b", U"a < b"},
  };
  for (const auto& c : cases) EXPECT_EQ(html_to_text(c.html), c.text) << to_utf8(c.html);
}

}  // namespace
