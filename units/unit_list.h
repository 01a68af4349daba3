#pragma once
// The table that `list` prints: one row per unit file, one column per fact.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "units/unit_check.h"
#include "units/unit_directory.h"

struct ListedUnit {
  UnitFileName file;
  UnitReport report;
  std::string title;           // from the set list of its range; empty when it has none
  int last_score = 0;          // of its last drill in ZAV.LOG
  std::string last_drilled{};  // that drill's date; empty when never drilled
};

struct ListColumn {
  std::string_view heading;
  bool right_aligned;
  std::string (*cell)(const ListedUnit&);
};

// The columns in the order shown; a new column is one more row of the table.
std::span<const ListColumn> list_columns();

// The titles of each set list read so far, by the list's name and the unit's number.
using SetListTitles = std::map<std::string, std::map<int, std::string>>;

// The title of a unit (UTF-8) from the set list of its range; empty when it has none.
// set_lists keeps each list read, so that each is read once.
std::string unit_title_here(int unit_number, SetListTitles& set_lists);

// The rows read from the lesson directory, in the order of their numbers.
std::vector<ListedUnit> listed_units_here();

// Aligned for people: a heading row, then a row per unit; no trailing blanks.
std::string unit_table(const std::vector<ListedUnit>& units, std::span<const ListColumn> columns);
// The same cells for programs: a JSON array of one object per unit, keyed by heading.
std::string unit_json(const std::vector<ListedUnit>& units, std::span<const ListColumn> columns);
// Text as a JSON string: quoted, with quotes, backslashes and control characters escaped.
std::string json_text(const std::string& text);
