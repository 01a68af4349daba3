#include "units/review_choice.h"

#include <algorithm>
#include <tuple>

namespace {

// The tier first, then what orders items within it; smaller comes first.
auto choice_order(const TrackedItem& item, int today) {
  const ItemSchedule& s = item.answered->schedule;
  if (s.state() == ItemState::learning) return std::make_tuple(0, s.due_day, -s.misses, 0);
  if (s.due_day <= today) return std::make_tuple(1, s.due_day, -s.misses, 0);
  return std::make_tuple(2, -s.misses, s.run, s.due_day);
}

}  // namespace

std::vector<const TrackedItem*> choose_review_items(const std::vector<TrackedItem>& items,
                                                    int today, std::size_t size) {
  std::vector<const TrackedItem*> chosen;
  for (const TrackedItem& item : items) chosen.push_back(&item);
  // Stable: the items come in the order of their first answer, which breaks ties.
  std::stable_sort(chosen.begin(), chosen.end(),
                   [today](const TrackedItem* a, const TrackedItem* b) {
                     return choice_order(*a, today) < choice_order(*b, today);
                   });
  if (chosen.size() > size) chosen.resize(size);
  return chosen;
}

int count_due(const std::vector<const TrackedItem*>& chosen, int today) {
  return int(std::count_if(chosen.begin(), chosen.end(), [today](const TrackedItem* item) {
    return item->answered->schedule.due_day <= today;
  }));
}
