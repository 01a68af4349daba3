#pragma once
// The items' side of the progress report: per unit, how many are due and known and
// which were missed most; per item, its state.
#include <string>
#include <vector>

#include "units/tracked_items.h"

struct MissedItem {
  std::string prompt;  // as last asked, code page 437
  int misses = 0;
};

struct UnitItemProgress {
  std::string unit_text;
  int answered = 0;  // of its items
  int due = 0;       // due today or before
  int known = 0;
  std::vector<MissedItem> most_missed;  // missed most first, at most three
};

struct ItemProgress {
  bool recorded = false;                // ANSWERS.LOG holds any line
  std::vector<UnitItemProgress> units;  // units with answered items, in the order of their numbers
  std::vector<const TrackedItem*> items;  // every tracked item, in the order of its first answer
  int due = 0;                            // tracked items due today or before
  int answers = 0;
  int skipped_lines = 0;
  int gone_answers = 0;
  std::string review_unit;  // where review writes: an existing review unit, or the default
};

inline constexpr std::size_t most_missed_shown = 3;

ItemProgress item_progress(const AnswerHistory&, const TrackedItems&, int today);
