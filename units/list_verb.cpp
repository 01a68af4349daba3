#include <iostream>

#include "units/list_progress.h"
#include "units/unit_list.h"
#include "units/verbs.h"

int run_list(const Invocation& call) {
  if (!call.args.empty()) throw UsageError{"list takes no arguments"};
  std::vector<ListedUnit> units = listed_units_here();
  if (units.empty()) {
    std::cout << "no unit files here\n";
    return exit_status::clean;
  }
  std::cout << unit_table(units, columns_with_last_drills(units, std::cerr));
  return exit_status::clean;
}
