#include <iostream>

#include "units/unit_list.h"
#include "units/verbs.h"

int run_list(const Invocation& call) {
  const bool json = call.args.size() == 1 && call.args[0] == "--json";
  if (!call.args.empty() && !json) throw UsageError{"list takes only --json"};
  const std::vector<ListedUnit> units = listed_units_here();
  if (json) {
    std::cout << unit_json(units, list_columns());
    return exit_status::clean;
  }
  if (units.empty()) {
    std::cout << "no unit files here\n";
    return exit_status::clean;
  }
  std::cout << unit_table(units, list_columns());
  return exit_status::clean;
}
