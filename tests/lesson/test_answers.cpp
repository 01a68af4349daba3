// Note stripping, the accent scan and what the item loop makes of an entry.
#include <gtest/gtest.h>

#include "console/text.h"
#include "lesson/loading.h"
#include "lesson/readers/accents.h"
#include "lesson/readers/matching.h"

namespace {

TEST(NoteStripping, Cases) {
  // clang-format off
  struct Case {
    const char* answer;
    const char* stripped;
  } cases[] = {
      {"la casa (f.)", "la casa"},
      {"la casa (f.) grande", "la casa"},
      {"la casa(f.)", "la casa"},
      {"(nota) casa", "(nota) casa"},   // the first character is never examined
      {"(nota) casa (x)", "(nota) casa"},
      {"((", "("},
      {"   ", ""},
      {" ", " "},                       // shorter than 2: unchanged
      {"(", "("},
      {"a", "a"},
      {"", ""},
      {"  casa  ", "  casa"},           // leading blanks stay
      {"casa \t", "casa \t"},           // only code 32 is a blank
      {"x (", "x"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(strip_note(c.answer), c.stripped) << '"' << c.answer << '"';
}

TEST(AccentScan, Cases) {
  // clang-format off
  struct Case {
    const char* typed;
    const char* becomes;  // UTF-8 here, code page 437 in the program
  } cases[] = {
      {"ma's", "más"},       {"espan~ol", "español"}, {"a'e'", "áé"},   {"a''", "á'"},
      {"n~~", "ñ~"},         {"A'", "A'"},            {"u~", "u~"},     {"n:", "ñ"},
      {"?'Que'", "¿Qué"},    {"you're", "yoúre"},     {"!'Hola!", "¡Hola!"},
      {"i'o'u'u:", "íóúü"},  {"'a", "'a"},            {"n'", "n'"},     {"N~", "N~"},
      {"a", "a"},            {"", ""},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(convert_accents(c.typed), utf8_to_cp437(c.becomes)) << c.typed;
}

TEST(WorkingEntry, HelpRequestsBlanksAndTrimming) {
  // clang-format off
  struct Case {
    const char* entry;
    Request request;
    const char* text;
  } cases[] = {
      {"", Request::no_answer, ""},
      {"    ", Request::no_answer, ""},
      {"S", Request::phonetic_guide, ""},
      {"s", Request::phonetic_guide, ""},
      {"  r", Request::rules_screen, ""},
      {"R", Request::rules_screen, ""},
      {"r ", Request::answer, "r"},         // a blank after it: compared as "r"
      {" x", Request::answer, "x"},
      {"  la  casa  ", Request::answer, "la  casa"},
      {"\tcasa", Request::answer, "\tcasa"},  // only the blank character is trimmed
      {" ma's ", Request::answer, "más"},
  };
  // clang-format on
  for (const Case& c : cases) {
    WorkingEntry working = make_working_entry(c.entry);
    EXPECT_EQ(working.request, c.request) << '"' << c.entry << '"';
    if (c.request == Request::answer) {
      EXPECT_EQ(working.text, utf8_to_cp437(c.text)) << '"' << c.entry << '"';
    }
  }
}

TEST(Matching, ExactCharacterForCharacter) {
  EXPECT_TRUE(answer_matches("la casa", "la casa"));
  EXPECT_FALSE(answer_matches("La casa", "la casa"));
  EXPECT_FALSE(answer_matches("la  casa", "la casa"));
  EXPECT_FALSE(answer_matches("la casa.", "la casa"));
}

}  // namespace
