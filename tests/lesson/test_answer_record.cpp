// ANSWERS.LOG lines: what the writer writes, read back as it was; everything else refused.
#include <gtest/gtest.h>

#include "lesson/readers/answer_record.h"

namespace {

// The expected lines below spell this time out again as literals, so a change here has to be made
// there too.
const char* const when = "2026-12-21T18:09:15+01:00";

// Fixes the time and the direction, Spanish to English, so a case varies just its mark and texts;
// lines built from it carry es-en in the second field.
AnswerRecord record_of(std::string unit, std::string english, std::string spanish,
                       bool right = false) {
  return {when, true, right, std::move(unit), std::move(english), std::move(spanish)};
}

// Works both ways per case: the record must give exactly these bytes, and the same bytes must give
// the record back. Control bytes and the backslash become a backslash and two upper-case hex
// digits, while bytes such as \x82 pass through unchanged.
TEST(AnswerRecord, LinesAsWrittenAndReadBack) {
  // clang-format off
  struct Case {
    AnswerRecord record;
    std::string line;
  } cases[] = {
      {record_of("19", "the house", "la casa (f)", true),
       "2026-12-21T18:09:15+01:00\tes-en\tright\t19\tthe house\tla casa (f)\r\n"},
      {{when, false, false, "", "", ""}, "2026-12-21T18:09:15+01:00\ten-es\twrong\t\t\t\r\n"},
      {record_of("3 a", "tab\there", "back\\slash"), "2026-12-21T18:09:15+01:00\tes-en\twrong\t3 a\ttab\\09here\tback\\5Cslash\r\n"},
      {record_of("1", "lone\nLF", "\x7f\x01 \x82\xa4"),
       "2026-12-21T18:09:15+01:00\tes-en\twrong\t1\tlone\\0ALF\t\\7F\\01 \x82\xa4\r\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(answer_record_line(c.record), c.line);
    std::string_view line(c.line);
    // The parser takes a line without its LF, so both ending bytes go here; the last check puts
    // the CR back and expects it to be tolerated.
    line.remove_suffix(2);
    std::optional<AnswerRecord> read = parse_answer_record_line(line);
    // Stops the test on a refusal, since the checks below dereference the optional.
    ASSERT_TRUE(read) << c.line;
    EXPECT_EQ(read->when, c.record.when);
    EXPECT_EQ(read->spanish_to_english, c.record.spanish_to_english);
    EXPECT_EQ(read->right, c.record.right);
    EXPECT_EQ(read->unit_text, c.record.unit_text);
    EXPECT_EQ(read->english, c.record.english);
    EXPECT_EQ(read->spanish, c.record.spanish);
    EXPECT_TRUE(parse_answer_record_line(std::string(line) + "\r")) << "a CR before the LF";
  }
}

TEST(AnswerRecord, ALineLongerThanTheReaderTakesIsNotWritten) {
  // With the English text empty, this size is all the rest of the line, CR LF included, so fits is
  // how many plain bytes the English may take.
  const std::size_t around_english = answer_record_line(record_of("1", "", "b")).size();
  const std::size_t fits = most_answer_line_bytes - around_english;
  EXPECT_EQ(answer_record_line(record_of("1", std::string(fits, 'a'), "b")).size(),
            most_answer_line_bytes);
  // One byte too many gives an empty string, not a shortened line.
  EXPECT_EQ(answer_record_line(record_of("1", std::string(fits + 1, 'a'), "b")), "");
  // A tab is written as three bytes, \09. Were fits 100, 34 tabs would take 102 bytes and be
  // refused, though the raw text is far below the limit.
  EXPECT_EQ(answer_record_line(record_of("1", std::string(fits / 3 + 1, '\t'), "b")), "")
      << "escapes count as written";
}

// Most of these lines spoil a valid line in a single place, so a failure points at one rule. An
// escape is accepted in the writer's own form alone: \41 is refused although it could be decoded.
TEST(AnswerRecord, RefusesWhatTheWriterNeverWrites) {
  // clang-format off
  const char* const lines[] = {
      "",
      "2026-12-21T18:09:15+01:00\ten-es\twrong\t1\tEnglish",                     // cut short
      "2026-12-21T18:09:15+01:00\ten-es\twrong\t1\tEnglish\tSpanish\textra",     // a seventh field
      "2026-12-21 18:09:15+01:00\ten-es\twrong\t1\tEnglish\tSpanish",            // not the time
      "2026-13-21T18:09:15+01:00\ten-es\twrong\t1\tEnglish\tSpanish",            // no 13th month
      "2026-12-21T18:09:15+01:00\tEN-ES\twrong\t1\tEnglish\tSpanish",            // direction
      "2026-12-21T18:09:15+01:00\ten-es\tRight\t1\tEnglish\tSpanish",            // mark
      "2026-12-21T18:09:15+01:00\ten-es\twrong\t1\tEng\\5\tSpanish",             // escape cut
      "2026-12-21T18:09:15+01:00\ten-es\twrong\t1\tEng\\41\tSpanish",            // 'A' needs none
      "2026-12-21T18:09:15+01:00\ten-es\twrong\t1\tEng\\0a\tSpanish",            // lower-case hex
      "2026-12-21T18:09:15+01:00\ten-es\twrong\t1\tEng\\\tSpanish",              // bare backslash
      "2026-12-21T18:09:15+01:00\ten-es\twrong\t1\tEng\x01lish\tSpanish",        // raw control byte
      "2026-12-21T18:09:15+01:00\ten-es\twrong\t1\tEnglish\tSpan\rish",          // CR inside
      "2026-12-21T18:09:15+01:00 en-es 17 2 301",                                 // a ZAV.LOG line
  };
  // clang-format on
  for (const char* line : lines) EXPECT_FALSE(parse_answer_record_line(line)) << line;
}

}  // namespace
