// Every answer of a drill lands in ANSWERS.LOG, whichever way the drill is left, and
// a log that cannot be written changes nothing of the drill.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "console/failure.h"
#include "console/files.h"
#include "lesson/readers/answer_record.h"
#include "tests/lesson/lesson_support.h"
#include "tests/support/app_fixture.h"

namespace {

using namespace lesson_test;

// Reads the log back through the program's own parser, so these tests rest on the line format
// tested with the answer record.
class DrillAnswers : public AppFixture {
 protected:
  // Returns how the run ended. The log is left in place between calls, so records of several
  // drills add up unless a test removes it.
  Ending drill_unit_301(const std::string& keys) {
    write_file("UNIT301.DAT", crlf(unit_lines(20, false)));
    terminal.type("301\n" + keys);
    return run(Place::unit_prompt);
  }
  std::vector<AnswerRecord> recorded() {
    std::vector<AnswerRecord> records;
    // No log file counts as no records, not as a failure.
    std::string bytes = file_exists(answer_log_name) ? read_file(answer_log_name) : "";
    // Finds the line's end in the condition and then steps over its two bytes, so an ending found
    // at 40 makes the next line start at 42.
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      std::optional<AnswerRecord> record =
          parse_answer_record_line(bytes.substr(start, end - start));
      EXPECT_TRUE(record) << bytes.substr(start, end - start);
      if (record) records.push_back(*record);
    }
    // The loop would pass over a last line without its ending, so that is checked separately.
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n"));
    return records;
  }
};

TEST_F(DrillAnswers, EveryItemOnceRightOrWrongAHelpRetryNotCounted) {
  // The prompts are Spanish in this direction, so the right answers typed below are the English
  // lines.
  app.settings.direction = "S";
  // Item 1: wrong, the rules screen, then right (already shown: not noted again);
  // item 2 right; item 3 the phonetic guide before the answer; the rest unanswered.
  drill_unit_301("wrong\nr\n\nEnglish 1\nEnglish 2\n s\nr\nEnglish 3\n" + unanswered(17) + "\n");
  std::vector<AnswerRecord> records = recorded();
  ASSERT_EQ(records.size(), 20u);
  // The first attempt stands: the right answer given after the rules screen does not change item
  // 1's record.
  EXPECT_FALSE(records[0].right);
  EXPECT_TRUE(records[1].right);
  EXPECT_TRUE(records[2].right) << "a help screen before an answer counts as nothing";
  EXPECT_FALSE(records[3].right);
  for (std::size_t k = 0; k < records.size(); ++k) {
    // Records come in the order of the items, so index k holds item k + 1.
    EXPECT_EQ(records[k].english, "English " + std::to_string(k + 1));
    EXPECT_EQ(records[k].spanish, "Spanish " + std::to_string(k + 1));
    EXPECT_EQ(records[k].unit_text, "301");
    EXPECT_TRUE(records[k].spanish_to_english);
  }
}

TEST_F(DrillAnswers, KeptWhenTheDrillIsLeftOnAnyWay) {
  struct Case {
    const char* how;
    std::string keys;
    std::size_t kept;
  } cases[] = {
      {"M at an item", unanswered(5) + "M\n", 5},
      {"M after a wrong answer", unanswered(4) + "\nM\n", 5},
      {"X at an item", unanswered(3) + "X\n", 3},
      {"Ctrl+C", unanswered(2) + "\x03", 2},
      {"the repeat of a finished drill, then M", unanswered(20) + "R\n" + unanswered(1) + "M\n",
       21},
  };
  for (const Case& c : cases) {
    // Each count is for its own drill, so the previous case's log must go. With M after a wrong
    // answer, the fifth item is kept because it was answered before the prompt that M leaves from.
    std::filesystem::remove(answer_log_name);
    drill_unit_301(c.keys);
    EXPECT_EQ(recorded().size(), c.kept) << c.how;
  }
}

TEST_F(DrillAnswers, KeptWhenTheRotationFails) {
  drill_unit_301(unanswered(19));
  std::filesystem::remove("UNIT301.DAT");
  std::filesystem::create_directory("UNIT301.DAT");
  app.lesson.file_stamp = file_stamp("UNIT301.DAT");  // as if read so: only the write fails
  terminal.type("\n\n");
  run(Place::item_screen);
  EXPECT_EQ(row(10).substr(26, 11), "Error type=");
  // The twentieth answer is in the log even though the rewrite that follows it fails.
  EXPECT_EQ(recorded().size(), 20u);
}

TEST_F(DrillAnswers, ALogThatCannotBeWrittenChangesNoScreen) {
  const std::string keys = "wrong\nr\n\n s\nr\n" + unanswered(20) + "R\n" + unanswered(3) + "M\n";
  // This first run brings the app to the main menu, so the runs compared below all start from the
  // same screen.
  drill_unit_301(keys);
  terminal.presented.clear();
  drill_unit_301(keys);
  const std::vector<Screen> expected = terminal.presented;
  // A run gives 23 records, twenty for the drill and three for the repeat, with item 1's retry not
  // noted again; two runs make 46.
  ASSERT_EQ(recorded().size(), 46u);

  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a directory", [] { std::filesystem::create_directory(answer_log_name); }},
      {"a FIFO without a reader", [] { ASSERT_EQ(mkfifo(answer_log_name, 0600), 0); }},
  };
  // Opening a FIFO for writing normally waits for a reader, so a log opened that way would hang
  // the drill here instead of failing.
  for (const Case& c : cases) {
    std::filesystem::remove_all(answer_log_name);
    c.make();
    terminal.presented.clear();
    drill_unit_301(keys);
    EXPECT_TRUE(terminal.presented == expected) << c.what;
    // The obstacle must not have been replaced by an ordinary file either.
    EXPECT_FALSE(std::filesystem::is_regular_file(answer_log_name)) << c.what;
  }
}

}  // namespace
