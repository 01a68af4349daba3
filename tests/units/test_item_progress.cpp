// The items' side of progress: per unit what is due, known and missed most; per item
// its state for programs.
#include <gtest/gtest.h>

#include <sstream>

#include "lesson/readers/answer_record.h"
#include "units/progress_view.h"

namespace {

// Unit 1: a missed twice, b missed once and right twice since, c right; unit 2 holds b
// too and d, never answered. "gone" is in no unit. The prompts are too long to show whole.
class ItemProgressView : public ::testing::Test {
 protected:
  // Every answer is logged as given in unit "1", yet b also counts in unit 2 and "gone" counts
  // nowhere. Where an item belongs comes from the units handed to tracked_items, not from the unit
  // named in the log.
  void SetUp() override {
    struct {
      const char* date;
      const char* english;
      bool right;
    } answers[] = {{"2026-12-19", "a", false},  {"2026-12-20", "a", false},
                   {"2026-12-19", "b", false},  {"2026-12-19", "b", true},
                   {"2026-12-20", "b", true},   {"2026-12-20", "c", true},
                   {"2026-12-20", "gone", true}};
    // The one line that is no answer record; it gives the "1 unreadable line skipped" of the table
    // and the skipped_lines of 1 in the JSON.
    std::string log = "junk\r\n";
    for (const auto& a : answers)
      log += answer_record_line({std::string(a.date) + "T10:00:00+00:00", false, a.right, "1",
                                 std::string(a.english) + " " + std::string(40, 'x'), a.english});
    std::istringstream in(log);
    history = summarise_answers(in);
    tracked = tracked_items(
        history, {{"1", {item("a"), item("b"), item("c")}}, {"2", {item("b"), item("d")}}});
    // Seen from 2026-12-21, a is due since its miss on the 20th and c since that morning, one day
    // after its first right answer. The two right answers to b put it off to the 23rd, so unit 1
    // has two items due and unit 2 none.
    report.items = item_progress(history, tracked, day_number("2026-12-21"));
  }
  // The two texts have to be the same as those SetUp puts in the log, the forty x included; an
  // item whose texts differ would not be matched with its answers.
  static Item item(const char* spanish) {
    return {std::string(spanish) + " " + std::string(40, 'x'), spanish, "", false, 0};
  }
  AnswerHistory history;
  TrackedItems tracked;
  ProgressReport report;
};

TEST_F(ItemProgressView, PerUnitDueKnownAndMissedMost) {
  std::ostringstream out;
  print_progress_table(out, report, {true, false});
  const std::string table = out.str();
  // Leaves out the drills part printed first. If the heading were missing, find would give npos
  // and substr would throw, which fails the test.
  const std::string items = table.substr(table.find("\nItems answered"));
  EXPECT_EQ(
      items,
      "\nItems answered\n"
      "Unit  Answered  Due  Known  Missed most often\n"
      "1            3    2      2  a xxxxxxxxxxxxxxxxxx~ (2), b xxxxxxxxxxxxxxxxxx~ (1)\n"
      "2            1    0      1  b xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx (1)\n"
      "\n"
      "2 items are due: zav-units review writes them as a unit to drill\n"
      "\n"
      "Answers: 7 recorded, 1 unreadable line skipped, 1 to items no unit holds any longer\n");
  // The row starts at offset 0 of this string, so the position of its line end is its length.
  const std::string row = items.substr(items.find("1            3"));
  EXPECT_LE(row.find('\n'), 80u) << "the prompts shortened to fit";

  // With a review unit already there, the hint names that unit and adds --force.
  report.items.review_unit = "19";
  std::ostringstream again;
  print_progress_table(again, report, {true, false});
  EXPECT_NE(again.str().find("zav-units review 19 --force writes"), std::string::npos);
}

TEST_F(ItemProgressView, JsonCarriesEveryItemsState) {
  std::ostringstream out;
  print_progress_json(out, report);
  const std::string json = out.str();
  EXPECT_NE(
      json.find(
          "\"answers\": {\"recorded\": 7, \"skipped_lines\": 1, \"to_items_gone\": 1, \"due\": 2}"),
      std::string::npos)
      << json;
  const std::string x40(40, 'x');
  for (const std::string& item : {
           "{\"english\": \"a " + x40 +
               "\", \"spanish\": \"a\", \"unit\": \"1\", \"state\": \"learning\", "
               "\"due\": \"2026-12-20\", \"answers\": 2, \"misses\": 2, \"run\": 0}",
           "{\"english\": \"b " + x40 +
               "\", \"spanish\": \"b\", \"unit\": \"1\", \"state\": \"known\", "
               "\"due\": \"2026-12-23\", \"answers\": 3, \"misses\": 1, \"run\": 2}",
       })
    EXPECT_NE(json.find(item), std::string::npos) << item << "\n" << json;
  // The quote before the word ties the search to the start of a text, so the key to_items_gone
  // cannot match.
  EXPECT_EQ(json.find("\"gone "), std::string::npos) << "in no unit";
  EXPECT_TRUE(json.ends_with("]\n}\n"));
}

}  // namespace
