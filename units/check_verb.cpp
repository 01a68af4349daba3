#include <iostream>

#include "lesson/readers/unit_file.h"
#include "units/unit_check.h"
#include "units/unit_directory.h"
#include "units/verbs.h"

namespace {

void print_report(const std::string& file_name, const UnitReport& report) {
  const int problems = report.problems();
  std::cout << file_name << ": ";
  if (problems == 0)
    std::cout << "clean: " << what_the_drill_does(report) << '\n';
  else
    std::cout << problems << (problems == 1 ? " problem" : " problems") << '\n';
  for (const Finding& finding : report.findings)
    std::cout << "  " << (finding.problem ? "problem: " : "note: ") << finding.text << '\n';
}

}  // namespace

int run_check(const Invocation& call) {
  std::vector<UnitFileName> units;
  if (call.args.empty()) {
    units = unit_files_here();
  } else {
    for (const std::string& unit_text : call.args) {
      if (unit_text.starts_with("--")) throw UsageError{"check does not know " + unit_text};
      units.push_back({unit_file_name(unit_text), unit_text});
    }
  }
  if (units.empty()) {
    std::cout << "no unit files here\n";
    return exit_status::refused;
  }
  int with_problems = 0;
  for (const UnitFileName& unit : units) {
    const UnitReport report = check_unit_file(unit.file_name, unit.unit_text);
    print_report(unit.file_name, report);
    with_problems += report.problems() > 0;
  }
  std::cout << units.size() << (units.size() == 1 ? " unit" : " units") << ": "
            << units.size() - with_problems << " clean, " << with_problems
            << " with problems (notes do not count)\n";
  return with_problems == 0 ? exit_status::clean : exit_status::refused;
}
