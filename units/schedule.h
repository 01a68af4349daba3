#pragma once
// When an item is due again, from its answers in the order they were given.
//
// A wrong answer makes the item due at once and starts its run of right answers
// again. A right answer given when the item is due (or its first answer) adds one to
// the run and makes it due 1, 3, 7, 16 or 35 days later for a run of 1, 2, 3, 4, or 5
// and more. A right answer before the item is due changes nothing. An item missed is
// learning until its run reaches 2; an item never missed, or recovered, is known.
#include <string>
#include <string_view>

enum class ItemState { new_item, learning, known };

// Days since 1970-01-01 of a date "YYYY-MM-DD" (the first ten characters of a log time).
int day_number(std::string_view date);
// The date of a day number.
std::string date_of_day(int day);

struct ItemSchedule {
  int answers = 0;
  int misses = 0;
  int run = 0;      // right answers since the last miss that counted
  int due_day = 0;  // day number; meaningful once answered

  ItemState state() const;
};

void schedule_answer(ItemSchedule&, int day, bool right);

// "new", "learning" or "known".
std::string_view state_name(ItemState);
