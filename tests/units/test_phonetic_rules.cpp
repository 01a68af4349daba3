// The phonetic lines made from the Spanish, word by word and for the whole of set 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/text.h"
#include "tests/support/checks.h"
#include "units/phonetic_rules.h"
#include "units/unit_import.h"

namespace {

const std::filesystem::path source_dir = ZAV_SOURCE_DIR;

TEST(PhoneticRules, WordsInTheGuidesKeys) {
  const struct {
    const char* spanish;
    const char* keys;
  } cases[] = {
      // d: th between vowels and at the end of a word, d elsewhere
      {"nada", "nah-thah"},
      {"usted", "Us-teth"},
      {"ciudad", "syU-thahth"},
      {"adiós", "ah-thyOs"},
      {"donde", "dOn-dA"},
      {"caldo", "kahl-dO"},
      {"padre", "pah-drA"},
      {"verdad", "Ber-dahth"},
      // b and v, r and rr, c, g, j, h, qu, gu, ll, ñ, x, y, z
      {"perro rojo", "pe-rrO rrO-hO"},
      {"hablo", "ah-blO"},
      {"cena", "sA-nah"},
      {"mucho gusto", "mU-chO gUs-tO"},
      {"vino un hombre", "BE-nO - Un Om-BrA"},
      {"guerra", "ge-rrah"},
      {"gente joven", "hen-tA hO-ben"},
      {"queso", "kA-sO"},
      {"llamo", "yah-mO"},
      {"mañana", "mah-nyah-nah"},
      {"examen", "eg-sah-men"},
      {"yo y tú", "yO - E tU"},
      {"piscina", "pE-sE-nah"},
      {"Honrado", "On-rrah-thO"},
      {"plaza", "plah-sah"},
      // diphthongs, accents that part them, and the exception
      {"bueno", "BwA-nO"},
      {"aire", "I-rA"},
      {"día", "dE-ah"},
      {"reunión", "rrA-U-nyOn"},
      // blending between words, not across punctuation; notes are not said
      {"está usted", "es-tah - Us-teth"},
      {"¿Dónde está, usted?", "dOn-dA - es-tah Us-teth"},
      {"Hola. (greeting)", "O-lah"},
      {"ÉL", "el"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(phonetic_line(utf8_to_cp437(c.spanish)), c.keys) << c.spanish;
  EXPECT_EQ(phonetic_line("Sr. Pl"), std::nullopt);  // no vowel to make a syllable of
}

TEST(PhoneticRules, SetOneIsMadeByteForByte) {
  int units = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(source_dir / "lessons-src" / "set1")) {
    const std::string stem = entry.path().stem().string();
    if (!stem.starts_with("UNIT")) continue;
    ++units;
    const int number = std::stoi(stem.substr(4));
    const ImportedUnit unit = import_unit(read_bytes(entry.path()), number);
    EXPECT_EQ(unit.bytes,
              read_bytes(source_dir / "lessons" / ("UNIT" + std::to_string(number) + ".DAT")))
        << entry.path().filename();
  }
  EXPECT_EQ(units, 15);
}

}  // namespace
