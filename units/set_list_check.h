#pragma once
// What the set menu will do with each set list: read by the drill's own reader, every
// title's unit looked for.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "units/unit_check.h"

struct SetListReport {
  std::string file_name;
  int titles = 0;
  std::vector<Finding> findings;
  int problems() const;
};

// The report on the bytes of set list set_number; unit_here tells whether a unit's
// file is there.
SetListReport check_set_list(const std::string& file_name, int set_number, std::string_view bytes,
                             const std::function<bool(int unit)>& unit_here);
// The set lists of the three sets of the menu in the lesson directory, each read and
// checked; a missing one is a note (its set gives error 53, the units are drilled by
// number), one the reader refuses a problem.
std::vector<SetListReport> check_set_lists_here();
