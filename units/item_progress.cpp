/*
 * Matches the answer history against the unit files' items and sums it up per unit and overall.
 * Each unit's items are looked up in the history by their English and Spanish text, while the
 * overall due count comes from the tracked items. The result keeps pointers into the TrackedItems
 * passed in, so that object must outlive it.
 */
#include "units/item_progress.h"

#include <algorithm>

#include "lesson/readers/matching.h"

namespace {

bool due_by(const ItemSchedule& schedule, int today) { return schedule.due_day <= today; }

UnitItemProgress unit_progress(const UnitItems& unit, const AnswerHistory& history, int today) {
  UnitItemProgress progress{unit.unit_text, 0, 0, 0, {}};
  for (const Item& item : unit.items) {
    const AnsweredItem* answered = history.find(item.english, item.spanish);
    if (!answered) continue;
    const ItemSchedule& schedule = answered->schedule;
    ++progress.answered;
    progress.due += due_by(schedule, today);
    progress.known += schedule.state() == ItemState::known;
    if (schedule.misses > 0)
      progress.most_missed.push_back(
          {strip_note(answered->last_spanish_first ? item.spanish : item.english),
           schedule.misses});
  }
  // A stable sort keeps equally missed items in unit order: misses of 2, 5, 2 and 4 become 5, 4,
  // 2, 2, and the cut to three then drops the later 2.
  std::stable_sort(progress.most_missed.begin(), progress.most_missed.end(),
                   [](const MissedItem& a, const MissedItem& b) { return a.misses > b.misses; });
  if (progress.most_missed.size() > most_missed_shown)
    progress.most_missed.resize(most_missed_shown);
  return progress;
}

}  // namespace

ItemProgress item_progress(const AnswerHistory& history, const TrackedItems& tracked, int today) {
  // review_unit stays empty here; run_progress fills it in afterwards.
  ItemProgress progress;
  progress.recorded = history.answers > 0 || history.skipped_lines > 0;
  for (const UnitItems& unit : tracked.units) {
    UnitItemProgress of_unit = unit_progress(unit, history, today);
    if (of_unit.answered > 0) progress.units.push_back(std::move(of_unit));
  }
  for (const TrackedItem& item : tracked.items) {
    progress.items.push_back(&item);
    progress.due += due_by(item.answered->schedule, today);
  }
  progress.answers = history.answers;
  progress.skipped_lines = history.skipped_lines;
  progress.gone_answers = tracked.gone_answers;
  return progress;
}
