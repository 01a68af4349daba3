// What the engine is given of a drill line.
#include <gtest/gtest.h>

#include "speech/speech_text.h"

namespace {

TEST(SpeechText, LinesAsTheEngineReadsThem) {
  struct Case {
    const char* line;  // code page 437
    const char* said;  // UTF-8
  } cases[] = {
      {"La casa", "La casa"},
      {"espa\xa4ol, \xa8Qu\x82 tal?", "español, ¿Qué tal?"},
      {"\xadS\xa1! \x9a \xa5" "and\xa3", "¡Sí! Ü Ñandú"},
      {"Hola (informal)", "Hola"},
      {"el (o la) gato", "el gato"},
      {"(nota) S\xa1", "Sí"},
      {"a (b (c) d) e", "a e"},
      {"dos (sin cerrar", "dos"},
      {"uno ) dos", "uno ) dos"},
      {"  la   casa  ", "la casa"},
      {"la\x01" "casa\xdb\t\xb0" "grande\xff", "la casa grande"},
  };
  for (const Case& c : cases) EXPECT_EQ(speech_text(c.line), c.said) << c.line;
}

TEST(SpeechText, NothingToSayGivesNothing) {
  for (const char* line : {"", "    ", "!!! ???", "(only a note)", "\xdb\xdb\xb0\x01", "\xa8?", "- (x) -"})
    EXPECT_EQ(speech_text(line), "") << line;
}

}  // namespace
