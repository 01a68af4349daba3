// The progress summary of a log, what to drill next, and the report people and programs read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "console/text.h"
#include "tests/support/checks.h"
#include "tests/support/temporary_directory.h"
#include "units/progress.h"
#include "units/progress_view.h"

namespace {

// Gives one log line, for example "2026-03-01T10:00:00+01:00 en-es 12 0 1" with CR LF for a score
// of 12 in unit 1. The unit is text, so "07" stays as written.
std::string line(const char* when, int score, const char* unit, const char* direction = "en-es") {
  return std::string(when) + " " + direction + " " + std::to_string(score) + " 0 " + unit + "\r\n";
}

// Reads the log from memory, so these tests need no file or directory.
ProgressSummary summary_of(const std::string& log) {
  std::istringstream in(log);
  return summarise_progress(in);
}

// Three drills of unit 1, one of 301, and junk of every kind between them.
const std::string fixture_log =
    line("2026-03-01T10:00:00+01:00", 12, "1") + "garbage\r\n" + "\r\n" +
    line("2026-03-02T10:00:00+01:00", 18, "1", "es-en") + std::string(70000, 'x') +
    "\r\n" +  // longer than a line can be, across a read
    "2026-03-02T11:00:00+01:00 en-es 25 0 301\r\n" + line("2026-03-03T10:00:00+01:00", 9, "301") +
    "2026-03-04T10:00:00+01:00 en-es 15 1 1\n";  // LF alone, and no line end after the last

TEST(ProgressSummary, CountsDrillsAndSkipsWhatItCannotRead) {
  ProgressSummary summary = summary_of(fixture_log);
  EXPECT_EQ(summary.drills, 4);
  // The four are "garbage", the empty line, the 70000 x and the score of 25. The last has the
  // right shape but a score out of range; a score of 20 is still taken in the next test.
  EXPECT_EQ(summary.skipped_lines, 4);
  ASSERT_EQ(summary.units.size(), 2u);
  const UnitProgress& one = summary.units.at("1");
  EXPECT_EQ(one.drills, 3);
  EXPECT_EQ(one.last_score, 15);
  // The 18 was scored in the other direction, es-en: both directions count towards the same unit.
  EXPECT_EQ(one.best_score, 18);
  EXPECT_EQ(one.last_when, "2026-03-04T10:00:00+01:00");
  EXPECT_EQ(one.last_scores, (std::vector<int>{12, 18, 15}));
  const UnitProgress& other = summary.units.at("301");
  EXPECT_EQ(other.drills, 1);
  // It would be 25, and the drills 2, had the line with the impossible score been counted.
  EXPECT_EQ(other.best_score, 9);

  // The last line is 39 characters with its LF, so 19 are left, "2026-03-04T10:00:00". The drills
  // fall from 4 to 3 and the skipped lines rise from 4 to 5.
  ProgressSummary cut = summary_of(fixture_log.substr(0, fixture_log.size() - 20));
  EXPECT_EQ(cut.drills, 3) << "a line cut short is skipped";
  EXPECT_EQ(cut.skipped_lines, 5);
  EXPECT_EQ(summary_of("").drills, 0);
}

TEST(ProgressSummary, KeepsTheLastTenScoresAndTheBestOfAll) {
  std::string log = line("2026-03-01T10:00:00+01:00", 20, "5");
  // Twelve more drills after the 20 make thirteen. The last ten scores are then 2 to 11, and the
  // 20 has dropped out of them, so the best score must be kept apart from that list.
  for (int score = 0; score <= 11; ++score) log += line("2026-03-02T10:00:00+01:00", score, "5");
  ProgressSummary summary = summary_of(log);
  const UnitProgress& unit = summary.units.at("5");
  EXPECT_EQ(unit.drills, 13);
  EXPECT_EQ(unit.best_score, 20);
  EXPECT_EQ(unit.last_score, 11);
  EXPECT_EQ(unit.last_scores, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(ProgressSummary, DrillNextAmongTheUnitsPresent) {
  ProgressSummary summary = summary_of(
      line("2026-03-05T10:00:00+01:00", 5, "1") +
      line("2026-03-01T10:00:00+01:00", 5, "301") +  // clock set back
      line("2026-03-06T10:00:00+01:00", 5, "7") + line("2026-03-07T10:00:00+01:00", 5, "1"));
  // Unit 1 is on the first and the fourth line and its last drill is what counts, so 301, on the
  // second line, comes before it. Units 2 and 5 have no line at all, and keep the order in which
  // they were given.
  DrillNext next = drill_next(summary, {"1", "2", "5", "301"});
  EXPECT_EQ(next.never_drilled, (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(next.longest_ago, (std::vector<std::string>{"301", "1"}))
      << "by the log's order; 7 is gone";
}

// The set lists and ZAV.LOG are looked up in the current directory, so each test gets an empty
// one.
class ProgressDirectory : public ::testing::Test {
 protected:
  TemporaryCurrentDirectory directory;
};

TEST_F(ProgressDirectory, ReportInUnitOrderWithTitlesFromTheSetLists) {
  write_bytes("set1.lst", "1 Greetings\r\n\"7 Time, Days and Numbers\"\r\n");
  // The lists are in code page 437, while the title is expected back in UTF-8, so making the
  // report includes the conversion.
  write_bytes("set2.lst", utf8_to_cp437("301 El verbo ñ\r\n"));
  ProgressSummary summary = summary_of(line("2026-03-01T10:00:00+01:00", 5, "301") +
                                       line("2026-03-02T10:00:00+01:00", 6, "250") +
                                       line("2026-03-03T10:00:00+01:00", 7, "07"));
  // Only units 1 and 07 are present, yet 250 and 301 stay in the report because they were drilled.
  // Being present matters for what to drill next, where unit 1 is the one without a drill.
  ProgressReport report = make_progress_report(summary, {"1", "07"});
  ASSERT_EQ(report.units.size(), 3u);
  // The order goes by number, 7 before 250 before 301, though the text stays "07" as logged. The
  // same number finds the title on the line that starts with 7.
  EXPECT_EQ(report.units[0].unit_text, "07");
  EXPECT_EQ(report.units[1].unit_text, "250");
  EXPECT_EQ(report.units[2].unit_text, "301");
  EXPECT_EQ(report.titles["07"], "Time, Days and Numbers");
  // No set list has a line for 250. The subscript gives an empty text for a missing key as well,
  // so a unit without a title may have an empty entry or none.
  EXPECT_EQ(report.titles["250"], "");
  EXPECT_EQ(report.titles["301"], "El verbo ñ");
  EXPECT_EQ(report.next.never_drilled, (std::vector<std::string>{"1"}));
  EXPECT_EQ(report.drills, 3);
}

TEST_F(ProgressDirectory, ReadsOnlyARegularLog) {
  std::string problem;
  // A missing file gives an empty summary, while an empty optional means that the log could not be
  // used and problem says why.
  std::optional<ProgressSummary> none = read_progress_log(problem);
  ASSERT_TRUE(none) << "no log yet is no drill yet";
  EXPECT_EQ(none->drills, 0);

  write_bytes("ZAV.LOG", fixture_log);
  std::optional<ProgressSummary> read = read_progress_log(problem);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->drills, 4);
  EXPECT_EQ(read->skipped_lines, 4);

  std::filesystem::remove("ZAV.LOG");
  ASSERT_EQ(mkfifo("ZAV.LOG", 0600), 0);
  EXPECT_FALSE(read_progress_log(problem)) << "a FIFO is refused without waiting for a writer";
  EXPECT_EQ(problem, "not a regular file");
  std::filesystem::remove("ZAV.LOG");
  // A directory of that name is refused like the FIFO; only the refusal is checked here, not its
  // wording.
  std::filesystem::create_directory("ZAV.LOG");
  EXPECT_FALSE(read_progress_log(problem));
}

TEST(ProgressView, ScoreChart) {
  // One score for each of the eight signs. They fit score * 7 / 20 rounded to the nearest: 9 gives
  // 3.15 and the fourth sign, 10 gives 3.5 and the fifth.
  const std::vector<int> scores = {0, 3, 6, 9, 10, 13, 16, 20};
  EXPECT_EQ(score_chart(scores, {true, false}), "▁▂▃▄▅▆▇█");
  EXPECT_EQ(score_chart(scores, {false, false}), "_.-:=+*#");
  // Both 14 and 15 draw a plus, but 14 is yellow and 15 green, so the colour has limits of its
  // own, apart from the height. Each sign is coloured and reset by itself.
  EXPECT_EQ(score_chart({9, 14, 15}, {false, true}),
            "\x1b[31m:\x1b[0m\x1b[33m+\x1b[0m\x1b[32m+\x1b[0m");
}

// Filled in by hand, so the view is tested without the log reader. The first title has quotes to
// escape and a letter of two bytes in UTF-8; the second is too long for its column.
ProgressReport fixture_report() {
  ProgressReport report;
  report.units = {{"1", 3, 15, 18, "2026-03-04T10:00:00+01:00", 7, {12, 18, 15}},
                  {"301", 1, 9, 9, "2026-03-03T10:00:00+01:00", 6, {9}}};
  report.titles = {{"1", "Greetings, \"hi\" and señor"}, {"301", std::string(40, 'v')}};
  report.next = {{"2", "5"}, {"301", "1"}};
  report.drills = 4;
  report.skipped_lines = 4;
  return report;
}

TEST(ProgressView, TableForPeople) {
  std::ostringstream out;
  print_progress_table(out, fixture_report(), {true, false});
  // The numbers line up after "señor" only if the padding counts characters and not bytes. The
  // long title is cut and ends in a tilde. With no items in the report, the part on items answered
  // is left out altogether.
  EXPECT_EQ(out.str(),
            "Unit  Title                           Drills  Last  Best  Last drilled  Last ten\n"
            "1     Greetings, \"hi\" and señor            3    15    18  2026-03-04    ▅▇▆\n"
            "301   vvvvvvvvvvvvvvvvvvvvvvvvvvvvv~       1     9     9  2026-03-03    ▄\n"
            "\n"
            "What to drill next\n"
            "  never drilled: 2, 5\n"
            "  longest ago:   301 (2026-03-03), 1 (2026-03-04)\n"
            "\n"
            "Total: 4 drills of 2 units, 2 never drilled, 4 unreadable lines skipped\n");

  std::ostringstream ascii;
  print_progress_table(ascii, fixture_report(), {false, false});
  // Without UTF-8 the ñ becomes one question mark, so the columns stay where they were, and the
  // chart uses its ASCII signs.
  EXPECT_NE(ascii.str().find("and se?or            3    15    18  2026-03-04    =*+\n"),
            std::string::npos)
      << ascii.str();

  std::ostringstream empty;
  print_progress_table(empty, ProgressReport{}, {true, false});
  EXPECT_EQ(empty.str(),
            "No drills recorded yet.\n\nWhat to drill next\n  never drilled: none\n  longest ago:  "
            " none\n\n"
            "Total: 0 drills of 0 units, 0 never drilled, 0 unreadable lines skipped\n");
}

TEST(ProgressView, JsonForPrograms) {
  std::ostringstream out;
  ProgressReport report = fixture_report();
  // One unit is left, which shows the array without a comma after its last entry. The other lists
  // are printed as the report holds them, so 301 is still under longest_ago.
  report.units.pop_back();
  print_progress_json(out, report);
  EXPECT_EQ(
      out.str(),
      "{\n"
      "  \"units\": [\n"
      "    {\"unit\": \"1\", \"title\": \"Greetings, \\\"hi\\\" and señor\", \"drills\": 3, "
      "\"last_score\": 15, \"best_score\": 18, \"last_drilled\": \"2026-03-04T10:00:00+01:00\", "
      "\"last_scores\": [12, 18, 15]}\n"
      "  ],\n"
      "  \"never_drilled\": [\"2\", \"5\"],\n"
      "  \"longest_ago\": [\"301\", \"1\"],\n"
      "  \"drills\": 4,\n"
      "  \"skipped_lines\": 4\n"
      "}\n");
  std::ostringstream empty;
  // An empty report still has each of these keys, with [] for the lists, so a reading program need
  // not test for missing ones.
  print_progress_json(empty, ProgressReport{});
  EXPECT_EQ(
      empty.str(),
      "{\n  \"units\": [],\n  \"never_drilled\": [],\n  \"longest_ago\": [],\n  \"drills\": 0,\n"
      "  \"skipped_lines\": 0\n}\n");
}

}  // namespace
