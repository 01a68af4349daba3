// Every shipped unit and set list, read by the program's own readers and drilled in both
// directions by typing each answer as a learner would.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "console/cp437.h"
#include "console/number.h"
#include "console/text.h"
#include "lesson/loading.h"
#include "lesson/readers/matching.h"
#include "lesson/readers/set_list.h"
#include "lesson/readers/unit_file.h"
#include "tests/support/checks.h"

namespace {

// Runs the lesson files of the source tree through the program's own reader, writer and answer
// matching, so a failure may lie in a lesson file as well as in the code. Each unit is checked
// byte by byte, parsed, written back and compared, and then each of its answers is typed plainly
// and with accent pairs. The set lists and the default settings get shorter checks of their own.
const std::filesystem::path lessons = std::filesystem::path(ZAV_SOURCE_DIR) / "lessons";

std::string bytes_of(const std::filesystem::path& file) { return read_bytes(file); }

// The answer as typed with accented letters as letter-plus-mark pairs.
std::string typed_with_pairs(const std::string& answer) {
  // Keyed by the CP437 byte, since that is how answers are held. As an example, "año" is typed as
  // "an~o".
  static const std::map<char, std::string> pairs = {
      {cp437_char(U'á'), "a'"}, {cp437_char(U'é'), "e'"}, {cp437_char(U'í'), "i'"},
      {cp437_char(U'ó'), "o'"}, {cp437_char(U'ú'), "u'"}, {cp437_char(U'ü'), "u:"},
      {cp437_char(U'ñ'), "n~"}, {cp437_char(U'¡'), "!'"}, {cp437_char(U'¿'), "?'"}};
  std::string typed;
  for (char ch : answer) typed += pairs.count(ch) ? pairs.at(ch) : std::string(1, ch);
  return typed;
}

// The form a typed entry takes for matching. The checks below need it to leave a plain answer
// alone and to turn pairs such as "n~" back into one letter.
std::string working(const std::string& typed) { return make_working_entry(typed).text; }

// Printable ASCII and the accented letters and marks of the drill; CR only before LF.
void expect_clean_text(const std::string& bytes, const std::string& name) {
  const std::string accented = utf8_to_cp437("áéíóúüñ¡¿");
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Accented CP437 letters lie above 127 and would be negative in a signed char, so the range
    // tests and the printed value need the unsigned form.
    unsigned char ch = bytes[i];
    if (ch == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << name << ": lone CR at " << i;
    } else if (ch == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << ": lone LF at " << i;
    } else {
      EXPECT_TRUE((ch >= 32 && ch < 127) || accented.find(char(ch)) != std::string::npos)
          << name << ": byte " << int(ch) << " at " << i;
    }
  }
  // The last line must be ended too, otherwise a rewrite of the file would differ from it.
  EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n") << name;
}

TEST(ShippedLessons, EveryUnitReadsWholeAndEveryAnswerCanBeTypedBothWays) {
  int units = 0;
  for (const auto& entry : std::filesystem::directory_iterator(lessons)) {
    std::string name = entry.path().filename();
    // Passes over the set lists and the settings files in the same directory.
    if (name.rfind("UNIT", 0) != 0) continue;
    ++units;
    std::string bytes = bytes_of(entry.path());
    expect_clean_text(bytes, name);
    // For "UNIT301.DAT" the text is "301.DAT", of which the leading number counts.
    float number = text_to_number(name.substr(4));
    UnitFile unit = parse_unit_file(bytes);
    // Twenty items take 60 lines with a phonetic line each and 40 without. Units up to 100 have
    // that line.
    EXPECT_EQ(unit.line_count, number <= 100 ? 60 : 40) << name << ": layout against the numbering";
    // Has to stop the test here: the copy below goes into an array of fixed size.
    ASSERT_EQ(unit.items.size(), 20u) << name;
    EXPECT_EQ(unit_file_bytes(number,
                              [&] {
                                std::array<Item, items_per_unit> items;
                                std::copy(unit.items.begin(), unit.items.end(), items.begin());
                                return items;
                              }()),
              bytes)
        << name << ": a rewrite keeps the file's form";
    for (const Item& item : unit.items) {
      if (number <= 100) {
        EXPECT_FALSE(item.phonetic.empty()) << name << ": " << item.english;
      }
      for (const std::string* line : {&item.english, &item.spanish}) {
        // A note is part of the line shown but not of the answer, so it comes off before typing.
        std::string answer = strip_note(*line);
        ASSERT_FALSE(answer.empty()) << name << ": " << *line;
        EXPECT_EQ(working(answer), answer) << name << ": typed as it stands: " << *line;
        EXPECT_EQ(working(typed_with_pairs(answer)), answer)
            << name << ": typed with pairs: " << *line;
        EXPECT_LE(line->size(), 79u) << name << ": fits one row: " << *line;
      }
    }
  }
  // An exact count, so a lost or added unit is noticed and an empty directory can't pass.
  EXPECT_EQ(units, 45);
}

// Fifteen titles a set, the story unit last; the other five positions stay for the learner.
TEST(ShippedLessons, SetListsNameTheirFifteenUnits) {
  for (const char* set : {"set1.lst", "set2.lst", "set3.lst"}) {
    // Emptied for each set, because the reader leaves positions it does not fill untouched and an
    // earlier set's titles could hide a gap.
    TitleList titles{};
    std::string bytes = bytes_of(lessons / set);
    expect_clean_text(bytes, set);
    EXPECT_EQ(parse_set_list(bytes, titles), 15) << set;
    for (int p = 0; p < 15; ++p) EXPECT_FALSE(titles[p].empty()) << set << " title " << p + 1;
    // stoi reads the number at the start of the title: 20 or 320 would pass, 315 would not.
    EXPECT_EQ(std::stoi(titles[14]) % 20, 0)
        << set << ": the story unit, never rotated, comes last";
    EXPECT_NE(titles[14].find("Story"), std::string::npos) << set << ": " << titles[14];
  }
}

TEST(ShippedLessons, DefaultSettingsAndColours) {
  EXPECT_EQ(bytes_of(lessons / "ZAV.DAT"), "7,0,5,33,\"E\"\r\n");
  EXPECT_EQ(bytes_of(lessons / "GO.DAT"), "7,0\r\n");
}

}  // namespace
