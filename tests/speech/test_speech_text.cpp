// What the engine is given of a drill line.
#include <gtest/gtest.h>

#include "console/text.h"
#include "speech/speech_text.h"

namespace {

TEST(SpeechText, LinesAsTheEngineReadsThem) {
  // clang-format off
  struct Case {
    const char* line;  // UTF-8, given in code page 437
    const char* said;  // UTF-8
  } cases[] = {
      {"La casa", "La casa"},
      {"español, ¿Qué tal?", "español, ¿Qué tal?"},
      {"¡Sí! Ü Ñandú", "¡Sí! Ü Ñandú"},
      {"Hola (informal)", "Hola"},
      {"el (o la) gato", "el gato"},
      {"(nota) Sí", "Sí"},
      {"a (b (c) d) e", "a e"},
      {"dos (sin cerrar", "dos"},
      {"uno ) dos", "uno ) dos"},
      {"  la   casa  ", "la casa"},
  };
  for (const Case& c : cases) EXPECT_EQ(speech_text(utf8_to_cp437(c.line)), c.said) << c.line;
  // Control, block and blank bytes part the words, unsaid.
  EXPECT_EQ(speech_text("la\x01" "casa\xdb\t\xb0" "grande\xff"), "la casa grande");
  // clang-format on
}

TEST(SpeechText, NothingToSayGivesNothing) {
  const std::string lines[] = {
      "", "    ", "!!! ???", "(only a note)", "\xdb\xdb\xb0\x01", utf8_to_cp437("¿?"), "- (x) -"};
  for (const std::string& line : lines) EXPECT_EQ(speech_text(line), "") << line;
}

}  // namespace
