/*
 * Folds the drill log into one record per unit and tells from it what to drill next.
 * summarise_progress reads the log once, and add_drill lets each later line replace the unit's
 * last drill, so the order of the lines is the order of the drills. drill_next relies on those
 * line numbers, not on the dates.
 */
#include "units/progress.h"

#include <algorithm>
#include <string_view>

#include "console/number.h"
#include "lesson/readers/progress_log.h"
#include "units/log_reading.h"

namespace {

// Longer than any line the drill writes: such a line is junk, and is not kept whole.
constexpr std::size_t longest_line = 1024;

void add_drill(UnitProgress& unit, const ProgressEntry& entry, std::size_t line_number) {
  // Comes before drills is raised, so that the first score is taken as it is and not compared with
  // the initial 0.
  unit.best_score = unit.drills == 0 ? entry.score : std::max(unit.best_score, entry.score);
  ++unit.drills;
  unit.last_score = entry.score;
  unit.last_when = entry.when;
  unit.last_line = line_number;
  // Drops the oldest score at the limit: after eleven drills the list holds scores 2 to 11.
  if (unit.last_scores.size() == charted_scores) unit.last_scores.erase(unit.last_scores.begin());
  unit.last_scores.push_back(entry.score);
}

}  // namespace

ProgressSummary summarise_progress(std::istream& log) {
  ProgressSummary summary;
  std::size_t line_number = 0;
  for_each_line(log, longest_line, [&](std::string_view line, bool whole) {
    ++line_number;
    std::optional<ProgressEntry> entry;
    if (whole) entry = parse_progress_line(line);
    if (!entry) {
      ++summary.skipped_lines;
      return;
    }
    // Creates the record at a unit's first drill; skipped lines have returned above and create
    // none.
    UnitProgress& unit = summary.units[entry->unit_text];
    unit.unit_text = entry->unit_text;
    add_drill(unit, *entry, line_number);
    ++summary.drills;
  });
  return summary;
}

std::optional<ProgressSummary> read_progress_log(std::string& problem) {
  ProgressSummary summary;
  // A read error is known only after the lambda has run, and the partial summary is then
  // discarded.
  if (!read_log_file(progress_log_name, problem,
                     [&](std::istream& in) { summary = summarise_progress(in); }))
    return std::nullopt;
  return summary;
}

void sort_by_unit_number(std::vector<std::string>& unit_texts) {
  std::sort(unit_texts.begin(), unit_texts.end(), [](const std::string& a, const std::string& b) {
    // Compared as numbers, 2 comes before 10; as text it would come after.
    float na = text_to_number(a), nb = text_to_number(b);
    return na != nb ? na < nb : a < b;
  });
}

DrillNext drill_next(const ProgressSummary& summary, const std::vector<std::string>& present) {
  DrillNext next;
  std::vector<const UnitProgress*> drilled;
  for (const std::string& text : present) {
    auto unit = summary.units.find(text);
    if (unit == summary.units.end())
      next.never_drilled.push_back(text);
    else
      drilled.push_back(&unit->second);
  }
  // A log line belongs to one unit, so two different units cannot tie.
  std::sort(drilled.begin(), drilled.end(), [](const UnitProgress* a, const UnitProgress* b) {
    return a->last_line < b->last_line;
  });
  for (const UnitProgress* unit : drilled) next.longest_ago.push_back(unit->unit_text);
  return next;
}
