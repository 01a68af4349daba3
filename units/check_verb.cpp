/*
 * Runs the check over unit files and prints each report, then a tally. Units named as arguments
 * are checked alone; without arguments the unit files of the directory are checked and its set
 * lists after them. Problems in either decide the exit status, while notes are printed and change
 * nothing.
 */
#include <iostream>

#include "console/echo.h"
#include "lesson/readers/unit_file.h"
#include "units/set_list_check.h"
#include "units/unit_check.h"
#include "units/unit_directory.h"
#include "units/verbs.h"

namespace {

// The findings are printed after a clean verdict too, since a clean file may still have notes.
void print_findings(const std::string& file_name, int problems, const std::string& clean,
                    const std::vector<Finding>& findings) {
  std::cout << echoed(file_name) << ": ";
  if (problems == 0)
    std::cout << "clean: " << clean << '\n';
  else
    std::cout << problems << (problems == 1 ? " problem" : " problems") << '\n';
  for (const Finding& finding : findings)
    std::cout << "  " << (finding.problem ? "problem: " : "note: ") << finding.text << '\n';
}

// "3 units: 2 clean, 1 with problems"
std::string tally(std::size_t count, const char* thing, std::size_t with_problems) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s") + ": " +
         std::to_string(count - with_problems) + " clean, " + std::to_string(with_problems) +
         " with problems";
}

}  // namespace

int run_check(const Invocation& call) {
  std::vector<UnitFileName> units;
  if (call.args.empty()) {
    units = unit_files_here();
  } else {
    for (const std::string& unit_text : call.args) {
      // Thrown while the list is being built, so a wrong option stops the run before a single file
      // is checked or printed.
      if (unit_text.starts_with("-")) throw UsageError{"check does not know " + echoed(unit_text)};
      units.push_back({unit_file_name(unit_text), unit_text});
    }
  }
  // This returns before the set lists are looked at, so a directory without units is refused
  // whatever lists it holds.
  if (units.empty()) {
    std::cout << "no unit files here\n";
    return exit_status::refused;
  }
  std::size_t with_problems = 0;
  for (const UnitFileName& unit : units) {
    const UnitReport report = check_unit_file(unit.file_name, unit.unit_text);
    print_findings(unit.file_name, report.problems(), what_the_drill_does(report), report.findings);
    // The comparison adds 1 or 0, so a unit counts once however many problems it has.
    with_problems += report.problems() > 0;
  }
  // The whole directory: the set menu's lists too.
  std::size_t lists_with_problems = 0;
  std::vector<SetListReport> lists;
  // With units named, lists stays empty, and both the loop below and the set list tally are passed
  // over.
  if (call.args.empty()) lists = check_set_lists_here();
  for (const SetListReport& list : lists) {
    const std::string clean =
        std::to_string(list.titles) + (list.titles == 1 ? " title" : " titles");
    print_findings(list.file_name, list.problems(), clean, list.findings);
    lists_with_problems += list.problems() > 0;
  }
  std::cout << tally(units.size(), "unit", with_problems) << " (notes do not count)\n";
  if (!lists.empty()) std::cout << tally(lists.size(), "set list", lists_with_problems) << '\n';
  return with_problems + lists_with_problems == 0 ? exit_status::clean : exit_status::refused;
}
