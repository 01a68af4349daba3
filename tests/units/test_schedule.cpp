// The schedule: a run of answers on given dates gives the item's state and due date.
#include <gtest/gtest.h>

#include <vector>

#include "units/schedule.h"

namespace {

// One answer in a case's run; the answers are scheduled in the order listed.
struct Answer {
  const char* date;
  bool right;
};
constexpr bool R = true, W = false;

// The wait grows with the run of right answers: 1, 3, 7, 16, then 35 days. It is counted from the
// day of the answer, so an item due on 2 January but answered on 1 February is next due on the
// 4th, not on 5 January. After a miss a first right answer leaves the item learning, and it takes
// a second one, given when due, to make it known.
TEST(Schedule, AnswersGiveStateAndDueDate) {
  // clang-format off
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    ItemState state;
    const char* due;
  } cases[] = {
      {"never answered", {}, ItemState::new_item, nullptr},
      {"right at first: known, due the next day", {{"2026-12-21", R}}, ItemState::known, "2026-12-22"},
      {"wrong: due at once", {{"2026-12-21", W}}, ItemState::learning, "2026-12-21"},
      {"a right answer the day of the miss", {{"2026-12-21", W}, {"2026-12-21", R}}, ItemState::learning,
       "2026-12-22"},
      {"recovered by a second right answer when due",
       {{"2026-12-21", W}, {"2026-12-21", R}, {"2026-12-22", R}}, ItemState::known, "2026-12-25"},
      {"right before it is due changes nothing",
       {{"2026-12-21", W}, {"2026-12-21", R}, {"2026-12-21", R}, {"2026-12-21", R}}, ItemState::learning,
       "2026-12-22"},
      {"1, 3, 7, 16, 35 days, then 35 again",
       {{"2026-01-01", R}, {"2026-01-02", R}, {"2026-01-05", R}, {"2026-01-12", R}, {"2026-01-28", R},
        {"2026-03-04", R}},
       ItemState::known, "2026-04-08"},
      {"answered late: counted from the day it was answered",
       {{"2026-01-01", R}, {"2026-02-01", R}}, ItemState::known, "2026-02-04"},
      {"a miss after a long run starts again",
       {{"2026-01-01", R}, {"2026-01-02", R}, {"2026-01-05", R}, {"2026-01-12", W}}, ItemState::learning,
       "2026-01-12"},
      {"over the end of a leap February", {{"2028-02-28", R}, {"2028-02-29", R}}, ItemState::known, "2028-03-03"},
  };
  // clang-format on
  for (const Case& c : cases) {
    ItemSchedule item;
    for (const Answer& answer : c.answers)
      schedule_answer(item, day_number(answer.date), answer.right);
    EXPECT_EQ(item.state(), c.state) << c.what;
    // A new item has no due date to compare, so its case gives none.
    if (c.due) {
      EXPECT_EQ(date_of_day(item.due_day), c.due) << c.what;
    }
    // Answers given too early are counted here as well, though they change neither the state nor
    // the due date.
    EXPECT_EQ(item.answers, int(c.answers.size())) << c.what;
  }
}

TEST(Schedule, DayNumbersRoundTrip) {
  // Day 0 is the first day of 1970, so the differences below are whole days. From 28 February to 1
  // March is 2 days when the 29th lies between; a century year has that day only if 400 divides
  // it.
  EXPECT_EQ(day_number("1970-01-01"), 0);
  EXPECT_EQ(day_number("2000-03-01") - day_number("2000-02-28"), 2) << "2000 is a leap year";
  EXPECT_EQ(day_number("2100-03-01") - day_number("2100-02-28"), 1) << "2100 is not";
  for (const char* date : {"1999-12-31", "2026-12-21", "2028-02-29", "2099-01-01"})
    EXPECT_EQ(date_of_day(day_number(date)), date);
}

}  // namespace
