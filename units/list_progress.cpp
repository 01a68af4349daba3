/*
 * Joins the summary of the drill log to the unit list. Units the log knows get their last score
 * and date written into them in place, and the returned columns read those fields, so units and
 * columns belong together. An empty last_drilled marks a unit without a drill, and both cells show
 * it as a dash.
 */
#include "units/list_progress.h"

#include <algorithm>
#include <optional>

#include "lesson/readers/progress_log.h"
#include "units/progress.h"

namespace {

std::string last_score_cell(const ListedUnit& unit) {
  return unit.last_drilled.empty() ? "-" : std::to_string(unit.last_score);
}
std::string last_drilled_cell(const ListedUnit& unit) {
  return unit.last_drilled.empty() ? "-" : unit.last_drilled;
}

constexpr ListColumn last_drill_columns[] = {
    {"last", true, last_score_cell},
    {"drilled", false, last_drilled_cell},
};

}  // namespace

std::vector<ListColumn> columns_with_last_drills(std::vector<ListedUnit>& units,
                                                 std::ostream& warnings) {
  std::span<const ListColumn> listed = list_columns();
  std::vector<ListColumn> columns(listed.begin(), listed.end());
  std::string problem;
  std::optional<ProgressSummary> summary = read_progress_log(problem);
  if (!summary) {
    warnings << "zav-units: " << progress_log_name << ": " << problem << "; last drills left out\n";
    return columns;
  }
  // Without a drill both columns would hold nothing but dashes.
  if (summary->drills == 0) return columns;
  for (ListedUnit& unit : units) {
    auto drilled = summary->units.find(unit.file.unit_text);
    if (drilled == summary->units.end()) continue;
    unit.last_score = drilled->second.last_score;
    unit.last_drilled = drilled->second.last_when.substr(0, 10);
  }
  // If no column has this heading, find_if gives the end and the two columns go last.
  auto problems = std::find_if(columns.begin(), columns.end(),
                               [](const ListColumn& c) { return c.heading == "problems"; });
  columns.insert(problems, std::begin(last_drill_columns), std::end(last_drill_columns));
  return columns;
}
