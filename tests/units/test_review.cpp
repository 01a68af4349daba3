// The choice of a review's items, and the review unit written from a drill's answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "lesson/readers/answer_record.h"
#include "lesson/readers/progress_log.h"
#include "lesson/readers/unit_file.h"
#include "tests/lesson/lesson_support.h"
#include "tests/support/app_fixture.h"
#include "units/phonetic_rules.h"
#include "units/review_choice.h"
#include "units/review_unit.h"
#include "units/set_titles.h"

namespace {

using namespace lesson_test;

// One answer of a test's log. The Spanish is not given, since answer_log makes it from the
// English.
struct Answer {
  const char* date;
  const char* english;
  bool right;
};
constexpr bool R = true, W = false;

// Every answer gets the same time of day, so among answers of one date only their order in the log
// tells which came first.
std::string answer_log(const std::vector<Answer>& answers) {
  std::string log;
  for (const Answer& a : answers)
    log += answer_record_line({std::string(a.date) + "T10:00:00+00:00", false, a.right, "1",
                               a.english, std::string("es ") + a.english});
  return log;
}

// Makes the same pair of texts as answer_log, "es " before the English; the two have to change
// together, or the answers no longer find their item.
Item item_of(const char* english) { return {english, std::string("es ") + english, "", false, 0}; }

// The English lines chosen on today from the answers, every item held by unit 1.
std::vector<std::string> chosen_english(const std::vector<Answer>& answers, const char* today,
                                        std::size_t size) {
  std::istringstream log(answer_log(answers));
  AnswerHistory history = summarise_answers(log);
  UnitItems unit{"1", {}};
  for (const AnsweredItem& item : history.items)
    unit.items.push_back(item_of(item.english.c_str()));
  TrackedItems tracked = tracked_items(history, {unit});
  std::vector<std::string> english;
  // The choice comes back as pointers to tracked items, so the English lines are copied out while
  // tracked and history still exist.
  for (const TrackedItem* item : choose_review_items(tracked.items, day_number(today), size))
    english.push_back(item->answered->english);
  return english;
}

using Chosen = std::vector<std::string>;

// Traced for the first case: "known" was right on the 1st and the 20th and is due on the 23rd;
// "due" was right on the 1st and 2nd and has been due since the 5th; "miss" is due since the 20th.
// The miss wins though "due" is far longer overdue, and "known" only fills the third place. In the
// filling case nothing is due: run2 and run3 have one miss each, so the run of 2 goes before the
// run of 3, and "never", without a miss, comes last.
TEST(ReviewChoice, MissedFirstThenMostOverdueThenWeakest) {
  // clang-format off
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    std::size_t size;
    Chosen chosen;
  } cases[] = {
      {"missed before due, due before the rest",
       {{"2026-12-01", "known", R}, {"2026-12-01", "due", R}, {"2026-12-02", "due", R}, {"2026-12-20", "miss", W},
        {"2026-12-20", "known", R}},
       3, {"miss", "due", "known"}},
      {"most overdue first",
       {{"2026-12-10", "recent", R}, {"2026-11-01", "old", R}, {"2026-12-01", "middle", R}}, 3,
       {"old", "middle", "recent"}},
      {"the missed: earliest due, then most misses",
       {{"2026-12-20", "once", W}, {"2026-12-20", "twice", W}, {"2026-12-20", "twice", W},
        {"2026-12-19", "earlier", W}},
       3, {"earlier", "twice", "once"}},
      {"to fill: missed most, then the shorter run",
       {{"2026-12-19", "never", R}, {"2026-12-20", "never", R}, {"2026-12-18", "run2", W}, {"2026-12-18", "run2", R},
        {"2026-12-19", "run2", R}, {"2026-12-15", "run3", W}, {"2026-12-15", "run3", R}, {"2026-12-16", "run3", R},
        {"2026-12-19", "run3", R}},
       3, {"run2", "run3", "never"}},
      {"ties: the item answered first",
       {{"2026-12-20", "b", W}, {"2026-12-20", "a", W}, {"2026-12-20", "c", W}}, 2, {"b", "a"}},
      {"an item answered often is chosen once",
       {{"2026-12-20", "x", W}, {"2026-12-20", "x", W}, {"2026-12-20", "y", R}, {"2026-12-20", "x", W}}, 5,
       {"x", "y"}},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(chosen_english(c.answers, "2026-12-21", c.size), c.chosen) << c.what;
}

TEST(ReviewChoice, AnItemInTwoUnitsIsOneItemAndOneGoneIsCounted) {
  std::istringstream log(answer_log({{"2026-12-20", "shared", W},
                                     {"2026-12-20", "gone", W},
                                     {"2026-12-20", "gone", R},
                                     {"2026-12-20", "own", R}}));
  AnswerHistory history = summarise_answers(log);
  TrackedItems tracked = tracked_items(
      history, {{"2", {item_of("own"), item_of("shared")}}, {"5", {item_of("shared")}}});
  ASSERT_EQ(tracked.items.size(), 2u);
  EXPECT_EQ(tracked.items[0].answered->english, "shared");
  EXPECT_EQ(tracked.items[0].home_unit, "2") << "the first unit holding it";
  EXPECT_EQ(tracked.items[1].answered->english, "own");
  // Counts answers and not items: "gone" is one item answered twice.
  EXPECT_EQ(tracked.gone_answers, 2);
  // Twenty are asked for and two exist: the choice returns what there is and repeats nothing.
  // Filling up a unit is left to write_review.
  EXPECT_EQ(choose_review_items(tracked.items, day_number("2026-12-21"), 20).size(), 2u);
}

TEST(ReviewTitle, SaysWhatItIsAndWhen) {
  EXPECT_EQ(review_title(17, "2026-12-21"), "Review of 17 items due, 2026-12-21");
  EXPECT_EQ(review_title(1, "2026-12-21"), "Review of 1 item due, 2026-12-21");
  // Whatever review_title writes must be recognised, even for 0 items. The texts refused below
  // differ from it by a missing count, a missing date or a small first letter.
  EXPECT_TRUE(is_review_title(review_title(0, "2026-12-21")));
  for (const char* other : {"Review of the verbs", "Review of 17 items due",
                            "review of 3 items due, 2026-12-21", "The Weather"})
    EXPECT_FALSE(is_review_title(other)) << other;
}

// A drill with three wrong answers, then review on its directory, the same day.
class ReviewOfADrill : public AppFixture {
 protected:
  // Taken once for each test, so the review and the title expected from it name the same day.
  const std::string today = local_timestamp(std::time(nullptr)).substr(0, 10);
  // Runs the review and gives its status, 0 when written and 1 when refused. The texts of both
  // streams are joined, so a test need not know which one carried the message.
  int review(const ReviewRequest& request, std::string* said = nullptr) {
    std::ostringstream out, err;
    int status = write_review(request, today, out, err);
    if (said) *said = out.str() + err.str();
    return status;
  }
  void drill_unit_2(const std::string& keys) {
    // The keys are queued before run starts, as the drill reads them while it runs: first the
    // unit's number, then the answers.
    terminal.type("2\n" + keys);
    run(Place::unit_prompt);
  }
};

const char* const spanish_numbers[] = {
    "uno",    "dos",         "tres",       "cuatro",    "cinco",      "seis",  "siete",
    "ocho",   "nueve",       "diez",       "once",      "doce",       "trece", "catorce",
    "quince", "diez y seis", "diecisiete", "dieciocho", "diecinueve", "veinte"};

TEST_F(ReviewOfADrill, TheThreeMissedComeFirst) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 20; ++k)
    lines.insert(lines.end(), {"English " + std::to_string(k), spanish_numbers[k - 1]});
  write_file("UNIT2.DAT", crlf(lines));
  write_file("SET1.LST", "\"1 Greetings\"\r\n\"2 Travel\"\r\n");
  // A wrong answer takes one more Enter than a right one before the next item. Leaving it out
  // would shift all the answers that follow.
  std::string keys;
  for (int k = 1; k <= 20; ++k)
    keys += k == 4 || k == 9 || k == 17 ? "wrong\n\n" : spanish_numbers[k - 1] + std::string("\n");
  drill_unit_2(keys + "\n");
  ASSERT_TRUE(file_exists(answer_log_name));

  std::string said;
  EXPECT_EQ(review({19, 20, false}, &said), 0) << said;
  UnitFile unit = read_unit_file("19");
  ASSERT_EQ(unit.items.size(), 20u);
  EXPECT_EQ(unit.line_count, 60) << "three lines each";
  const char* first[] = {"English 4", "English 9", "English 17"};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(unit.items[std::size_t(k)].english, first[k]);
  // The seventeen answered right today are due tomorrow and tie with each other, so they fill up
  // in the order in which they were answered.
  EXPECT_EQ(unit.items[3].english, "English 1");
  EXPECT_EQ(unit.items[0].phonetic, phonetic_line("cuatro"))
      << "made by import's rules: the rotation wrote unit 2 with empty phonetic lines";
  // The title counts the 3 items due, not the 20 in the unit: the other seventeen only fill it.
  EXPECT_EQ(title_in_set_list(read_file("SET1.LST"), 19), "Review of 3 items due, " + today);

  // The same request again finds the unit it has just written, and without force must refuse to
  // replace it.
  EXPECT_EQ(review({19, 20, false}, &said), 1);
  EXPECT_NE(said.find("UNIT19.DAT already exists; add --force"), std::string::npos) << said;

  // The review drilled: its answers count for the items; the new review leaves out
  // its own lines as a home, and the items missed again still come first.
  terminal.type("19\n");
  keys.clear();
  // Index 1 is English 9, so it is missed a second time. English 4 and 17 are now right, which
  // puts them off to tomorrow and leaves English 9 as the only item due.
  for (int k = 0; k < 20; ++k)
    keys += k == 1 ? "wrong\n\n" : unit.items[std::size_t(k)].spanish + "\n";
  terminal.type(keys + "\n");
  run(Place::unit_prompt);
  EXPECT_EQ(review({19, 5, true}, &said), 0) << said;
  UnitFile again = read_unit_file("19");
  EXPECT_EQ(again.items[0].english, "English 9") << "missed twice";
  EXPECT_EQ(again.items[5].english, "English 9") << "five items come round again";
}

TEST_F(ReviewOfADrill, FewerItemsThanAskedOrNoRoomForTheTitleWriteNothing) {
  write_file("UNIT2.DAT", crlf(unit_lines(20, true)));
  drill_unit_2("\n\n\n\n\nM\n");  // three answers
  std::string said;
  // Three items answered cannot give a review of four. The request is refused as a whole, which
  // the checks for a missing unit and a missing list confirm.
  EXPECT_EQ(review({19, 4, false}, &said), 1);
  EXPECT_NE(said.find("3 items have been answered in the units here, fewer than the 4"),
            std::string::npos)
      << said;
  EXPECT_FALSE(file_exists("UNIT19.DAT"));
  EXPECT_FALSE(file_exists("set1.lst"));
  std::string full_list;
  // Twenty titles, numbered 21 to 40, fill the list. None of them is 19, so there is neither a
  // title to replace nor a position to add one.
  for (int k = 1; k <= 20; ++k) full_list += std::to_string(k + 20) + " Unit\r\n";
  write_file("set1.lst", full_list);
  EXPECT_EQ(review({19, 3, false}, &said), 1);
  EXPECT_NE(said.find("the title cannot go into set1.lst"), std::string::npos) << said;
  EXPECT_FALSE(file_exists("UNIT19.DAT")) << "nothing written when the title cannot be";
  EXPECT_EQ(read_file("set1.lst"), full_list);
  std::filesystem::remove("set1.lst");
  // Unit 150 has its title in set1.lst too, so the full list had to be removed first.
  EXPECT_EQ(review({150, 3, false}, &said), 0) << said;
  UnitFile unit = read_unit_file("150");
  EXPECT_EQ(unit.line_count, 40) << "two lines each above unit 100";
  // The unit has twenty items made from three, so the fourth is the first again.
  EXPECT_EQ(unit.items[3].english, "English 1");
}

}  // namespace
