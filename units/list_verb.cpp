#include <iostream>

#include "units/unit_list.h"
#include "units/verbs.h"

int run_list(const Invocation& call) {
  if (!call.args.empty()) throw UsageError{"list takes no arguments"};
  const std::vector<ListedUnit> units = listed_units_here();
  if (units.empty()) {
    std::cout << "no unit files here\n";
    return exit_status::clean;
  }
  std::cout << unit_table(units, list_columns());
  return exit_status::clean;
}
