#pragma once
// Which answered items a review holds, and in what order.
#include <cstddef>
#include <vector>

#include "units/tracked_items.h"

// Up to size items, each once: those missed and not yet recovered first (due soonest,
// then missed most), then the known ones due (most overdue first), then, to fill the
// unit, the weakest known ones (missed most, then the shortest run, then due soonest).
// Ties go to the item answered first.
std::vector<const TrackedItem*> choose_review_items(const std::vector<TrackedItem>& items,
                                                    int today, std::size_t size);

// How many of them are due on today.
int count_due(const std::vector<const TrackedItem*>& chosen, int today);
