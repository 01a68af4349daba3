/*
 * Keeps each item's schedule up to date as its answers come in, and converts dates to day numbers
 * and back so that intervals are plain additions. Answers must be passed to schedule_answer in the
 * order they were given, since each one builds on the run and due day left by the last.
 */
#include "units/schedule.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int interval_days[] = {1, 3, 7, 16, 35};
constexpr int runs_to_recover = 2;

// Days from the civil date, proleptic Gregorian, counted in 400-year eras.
int days_from_civil(int y, int m, int d) {
  // Years are counted from March, so that a leap day ends its year. The epoch day gives era 4, yoe
  // 369, doy 306 and doe 135080, which comes to 0.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

int digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t k = at; k < at + count && k < text.size(); ++k)
    value = value * 10 + (text[k] - '0');
  return value;
}

}  // namespace

int day_number(std::string_view date) {
  return days_from_civil(digits(date, 0, 4), digits(date, 5, 2), digits(date, 8, 2));
}

std::string date_of_day(int day) {
  day += 719468;
  const int era = (day >= 0 ? day : day - 146096) / 146097;
  const int doe = day - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp + (mp < 10 ? 3 : -9);
  const int y = yoe + era * 400 + (m <= 2);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

ItemState ItemSchedule::state() const {
  if (answers == 0) return ItemState::new_item;
  if (misses > 0 && run < runs_to_recover) return ItemState::learning;
  return ItemState::known;
}

void schedule_answer(ItemSchedule& item, int day, bool right) {
  const bool first = item.answers++ == 0;
  if (!right) {
    ++item.misses;
    item.run = 0;
    item.due_day = day;
    return;
  }
  // An early right answer has still been counted in answers.
  if (!first && day < item.due_day) return;
  ++item.run;
  // A run of 2 takes index 1, 3 days; a run of 9 is held to 5 and takes index 4, 35 days.
  item.due_day = day + interval_days[std::min<int>(item.run, std::size(interval_days)) - 1];
}

std::string_view state_name(ItemState state) {
  switch (state) {
    case ItemState::new_item: return "new";
    case ItemState::learning: return "learning";
    case ItemState::known: return "known";
  }
  return "";
}
