#pragma once
// The answered items that the unit files here still hold, found by their lines
// wherever they stand now.
#include <string>
#include <vector>

#include "core/lesson.h"
#include "units/answer_history.h"

struct UnitItems {
  std::string unit_text;
  std::vector<Item> items;
};

struct TrackedItem {
  const AnsweredItem* answered = nullptr;
  std::string home_unit;            // the first unit, in the order of their numbers, that holds it
  const Item* home_item = nullptr;  // its lines there, a phonetic line if three-line
};

struct TrackedItems {
  std::vector<UnitItems> units;    // every unit file here that loads, left-out ones aside
  std::vector<TrackedItem> items;  // in the order of their first answer
  int gone_answers = 0;  // answers of items no unit holds (its unit gone, the item edited)
};

// Reads the unit files here (a unit that does not load holds nothing), leaving out the
// units named; the items point into history, which must outlive the result.
TrackedItems tracked_items_here(const AnswerHistory& history,
                                const std::vector<std::string>& left_out);
// The same on units already read.
TrackedItems tracked_items(const AnswerHistory& history, std::vector<UnitItems> units);
