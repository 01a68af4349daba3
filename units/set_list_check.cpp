/*
 * Checks the set lists of the drill's menu against the unit files in the current directory.
 * check_set_lists_here finds and reads each list and hands its bytes to check_set_list, which
 * parses them and passes each title to title_findings. A Failure while reading or parsing becomes
 * a finding in that list's report, so one bad list does not stop the check of the others.
 */
#include "units/set_list_check.h"

#include "console/echo.h"
#include "console/failure.h"
#include "console/files.h"
#include "lesson/readers/set_list.h"
#include "lesson/readers/unit_file.h"
#include "lesson/readers/unit_lines.h"
#include "units/cp437_text.h"
#include "units/failure_text.h"
#include "units/set_titles.h"
#include "units/unit_directory.h"

namespace {

constexpr int sets_in_menu = 3;

void title_findings(const std::string& title, int set_number,
                    const std::function<bool(int)>& unit_here, SetListReport& report) {
  const auto number = title_unit_number(title);
  if (!number) return;  // a title of the learner's own wording: the menu shows it as it is
  const std::string shown = "the title \"" + echoed(cp437_to_utf8(title)) + "\"";
  // The range is tested first, so a title yields at most one finding, and a unit outside the set
  // is not also looked for as a file.
  if (set_of_unit(*number) != set_number)
    report.findings.push_back({true, shown + " names a unit outside set " +
                                         std::to_string(set_number) + "'s range, whose list is " +
                                         set_list_of_unit(*number)});
  else if (!unit_here(*number))
    report.findings.push_back(
        {true, shown + " names a unit whose file is not here: choosing it gives error 53"});
}

}  // namespace

// Adds 1 for each finding marked as a problem; a finding marked false is only a note and does not
// count.
int SetListReport::problems() const {
  int count = 0;
  for (const Finding& finding : findings) count += finding.problem;
  return count;
}

SetListReport check_set_list(const std::string& file_name, int set_number, std::string_view bytes,
                             const std::function<bool(int unit)>& unit_here) {
  SetListReport report;
  report.file_name = file_name;
  // This does not end the check: the titles are still parsed, and their findings follow this one.
  if (has_lf_alone(bytes))
    report.findings.push_back({true,
                               "its lines end in LF alone, and the drill ends a title "
                               "only at CR or a comma: save it with CR LF line ends"});
  TitleList titles{};
  try {
    report.titles = parse_set_list(bytes, titles);
  } catch (const Failure& failure) {
    report.findings.push_back({true, "the set menu fails with \"Error type= " +
                                         std::to_string(failure.number) + "\": it is empty"});
    return report;
  }
  // Only the first report.titles entries were filled by the parse.
  for (int k = 0; k < report.titles; ++k) title_findings(titles[k], set_number, unit_here, report);
  return report;
}

std::vector<SetListReport> check_set_lists_here() {
  std::vector<SetListReport> reports;
  // Passed in as a function, so check_set_list itself needs no directory and works on bytes alone.
  const auto unit_here = [](int unit) {
    return name_here(unit_file_name(std::to_string(unit))).has_value();
  };
  for (int set = 1; set <= sets_in_menu; ++set) {
    const std::string name = set_list_name(std::to_string(set));
    const auto existing = name_here(name);
    if (!existing) {
      // Marked false because a set without a list is allowed: its units can still be drilled by
      // number.
      reports.push_back({name,
                         0,
                         {{false, "there is none: set " + std::to_string(set) +
                                      " of the menu gives error 53; its units are still "
                                      "drilled by number"}}});
      continue;
    }
    try {
      reports.push_back(check_set_list(
          *existing, set, read_whole_file(*existing, most_small_file_bytes), unit_here));
    } catch (const Failure& failure) {
      // This error number is explained as a file over the size limit, where failure_text would
      // give only the general wording. The shift by 10 turns bytes into KiB.
      const std::string why = failure.number == error::subscript_out_of_range
                                  ? "it is over the " +
                                        std::to_string(most_small_file_bytes >> 10) +
                                        " KiB the drill reads of a set list"
                                  : failure_text(failure.number);
      reports.push_back({*existing,
                         0,
                         {{true, "the set menu fails with \"Error type= " +
                                     std::to_string(failure.number) + "\": " + why}}});
    }
  }
  return reports;
}
