/*
 * Matches the answered items of a history to the units by their English and Spanish lines.
 * tracked_items_here loads the units and hands them to tracked_items, which gives each answered
 * item the first unit that holds it and adds up the answers of those found nowhere.
 */
#include "units/tracked_items.h"

#include <algorithm>

#include "console/failure.h"
#include "lesson/readers/unit_file.h"
#include "units/unit_directory.h"

TrackedItems tracked_items_here(const AnswerHistory& history,
                                const std::vector<std::string>& left_out) {
  std::vector<UnitItems> units;
  for (const UnitFileName& file : unit_files_here()) {
    if (std::find(left_out.begin(), left_out.end(), file.unit_text) != left_out.end()) continue;
    try {
      UnitFile unit = read_unit_file(file.unit_text);
      units.push_back({file.unit_text, std::move(unit.items)});
    } catch (const Failure&) {
      // a unit that does not load holds no item the drill can ask
    }
  }
  return tracked_items(history, std::move(units));
}

TrackedItems tracked_items(const AnswerHistory& history, std::vector<UnitItems> units) {
  TrackedItems tracked;
  // Moved in before the loop because home_item will point into these vectors.
  tracked.units = std::move(units);
  std::vector<TrackedItem> by_answer(history.items.size());
  for (const UnitItems& unit : tracked.units) {
    for (const Item& item : unit.items) {
      const AnsweredItem* answered = history.find(item.english, item.spanish);
      if (!answered) continue;
      // by_answer runs parallel to history.items, so the distance of the found entry from the
      // start is its slot.
      TrackedItem& found = by_answer[std::size_t(answered - history.items.data())];
      if (found.answered) continue;
      found = {answered, unit.unit_text, &item};
    }
  }
  for (std::size_t k = 0; k < by_answer.size(); ++k) {
    if (by_answer[k].answered)
      tracked.items.push_back(by_answer[k]);
    else
      tracked.gone_answers += history.items[k].schedule.answers;
  }
  return tracked;
}
