// Every finished drill leaves one line in ZAV.LOG; a log that cannot be written
// changes nothing of the drill.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "console/files.h"
#include "lesson/readers/progress_log.h"
#include "tests/lesson/lesson_support.h"
#include "tests/support/app_fixture.h"

namespace {

using namespace lesson_test;

// Rules screen from the prompt after a wrong answer, then the phonetic guide from the
// entry, then the right answer: two help screens and a score of 1 on item 1.
const std::string item_one_with_help = "wrong\nr\n\n s\nr\nEnglish 1\n";

class DrillLog : public AppFixture {
 protected:
  void drill_unit_301(const std::string& keys) {
    write_file("UNIT301.DAT", crlf(unit_lines(20, false)));
    terminal.type("301\n" + keys);
    run(Place::unit_prompt);
  }
  std::vector<ProgressEntry> logged() {
    std::vector<ProgressEntry> entries;
    std::string bytes = read_file(progress_log_name);
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      std::optional<ProgressEntry> entry = parse_progress_line(bytes.substr(start, end - start));
      EXPECT_TRUE(entry) << bytes.substr(start, end - start);
      if (entry) entries.push_back(*entry);
    }
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    return entries;
  }
};

TEST_F(DrillLog, EachFinishedRunAppendsItsLineARepeatIncluded) {
  app.settings.direction = "S";
  drill_unit_301(item_one_with_help + unanswered(19) + "R\n" + unanswered(20) + "\n");
  EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number") << "on to the main menu";
  std::vector<ProgressEntry> entries = logged();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].unit_text, "301");
  EXPECT_TRUE(entries[0].spanish_to_english);
  EXPECT_EQ(entries[0].score, 1);
  EXPECT_EQ(entries[0].help_screens, 2);
  EXPECT_EQ(entries[1].score, 0) << "the repeat's own run";
  EXPECT_EQ(entries[1].help_screens, 0) << "counted afresh";
  EXPECT_EQ(entries[0].date(), local_timestamp(std::time(nullptr)).substr(0, 10));

  app.settings.direction = "E";
  drill_unit_301("Spanish 1\n" + unanswered(19) + "\n");
  entries = logged();
  ASSERT_EQ(entries.size(), 3u) << "earlier lines kept";
  EXPECT_FALSE(entries[2].spanish_to_english);
  EXPECT_EQ(entries[2].score, 1);
}

TEST_F(DrillLog, NoLineWithoutAScoreScreen) {
  drill_unit_301(unanswered(12) + "M\n");  // left mid-drill
  EXPECT_FALSE(file_exists(progress_log_name));

  drill_unit_301(unanswered(19));
  std::filesystem::remove("UNIT301.DAT");
  std::filesystem::create_directory("UNIT301.DAT");   // the rotation rewrite fails
  app.lesson.file_stamp = file_stamp("UNIT301.DAT");  // as if read so: only the write fails
  terminal.type("\n\n");
  run(Place::item_screen);
  EXPECT_EQ(row(10).substr(26, 11), "Error type=");
  EXPECT_FALSE(file_exists(progress_log_name));
}

TEST_F(DrillLog, ALogThatCannotBeWrittenChangesNoScreen) {
  // No correct answer: a reward's random choices would make the runs differ.
  const std::string keys = "wrong\nr\n\n s\nr\n" + unanswered(20) + "R\n" + unanswered(20) + "\n";
  drill_unit_301(keys);  // every later run starts from the main menu it ends at
  terminal.presented.clear();
  drill_unit_301(keys);
  const std::vector<Screen> expected = terminal.presented;
  ASSERT_EQ(logged().size(), 4u);
  const std::string unit_file = read_file("UNIT301.DAT");

  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a directory", [] { std::filesystem::create_directory(progress_log_name); }},
      {"a FIFO without a reader", [] { ASSERT_EQ(mkfifo(progress_log_name, 0600), 0); }},
      {"a link to a directory",
       [] {
         std::filesystem::create_directory("elsewhere");
         std::filesystem::create_symlink("elsewhere", progress_log_name);
       }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(progress_log_name);
    std::filesystem::remove_all("elsewhere");
    c.make();
    terminal.presented.clear();
    drill_unit_301(keys);
    EXPECT_TRUE(terminal.presented == expected) << c.what;
    EXPECT_EQ(read_file("UNIT301.DAT"), unit_file) << c.what;
    EXPECT_FALSE(std::filesystem::is_regular_file(progress_log_name)) << c.what;
  }
}

}  // namespace
