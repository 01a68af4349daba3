/*
 * Prints the units as a table or as JSON, after two steps in turn have extended the same units and
 * columns with the last drills and the review column.
 */
#include <iostream>

#include "units/list_progress.h"
#include "units/review_unit.h"
#include "units/unit_list.h"
#include "units/verbs.h"

int run_list(const Invocation& call) {
  const bool json = call.args.size() == 1 && call.args[0] == "--json";
  if (!call.args.empty() && !json) throw UsageError{"list takes only --json"};
  std::vector<ListedUnit> units = listed_units_here();
  std::vector<ListColumn> columns = columns_with_last_drills(units, std::cerr);
  add_review_column(units, columns);
  if (json) {
    std::cout << unit_json(units, columns);
    return exit_status::clean;
  }
  // Tested after the JSON branch, so --json gets unit_json's output even without units.
  if (units.empty()) {
    std::cout << "no unit files here\n";
    return exit_status::clean;
  }
  std::cout << unit_table(units, columns);
  return exit_status::clean;
}
