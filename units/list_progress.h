#pragma once
// The list's columns of each unit's last drill: its score and its date, from ZAV.LOG.
#include <ostream>
#include <vector>

#include "units/unit_list.h"

// Fills in each unit's last drill and returns the list's columns with the two put in
// before the problems; the columns as they are while the log records no drill. A log
// that cannot be read is named in warnings.
std::vector<ListColumn> columns_with_last_drills(std::vector<ListedUnit>& units,
                                                 std::ostream& warnings);
