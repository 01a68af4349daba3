#pragma once
// The learner's progress, summed up from the drill's log in one pass over its lines.
#include <cstddef>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Every drill of one unit, as the log recorded them.
struct UnitProgress {
  std::string unit_text;  // as typed at the unit prompt, code page 437
  int drills = 0;
  int last_score = 0;
  int best_score = 0;
  std::string last_when;         // the log's local date and time of the last drill
  std::size_t last_line = 0;     // line number of the last drill: later lines are later drills
  std::vector<int> last_scores;  // up to ten, oldest first
};

struct ProgressSummary {
  std::map<std::string, UnitProgress> units;  // by unit text
  int drills = 0;
  int skipped_lines = 0;  // lines the log format does not allow, left out
};

inline constexpr std::size_t charted_scores = 10;

// Reads the log line by line; memory grows with the units drilled, not with the log.
ProgressSummary summarise_progress(std::istream& log);

// The summary of ZAV.LOG in the current directory; no drills when there is none. Sets
// problem and returns nothing when it cannot be read (not a regular file, a read error).
std::optional<ProgressSummary> read_progress_log(std::string& problem);

// What to drill next, among the units in the directory: those never drilled, in the
// order given, and those drilled, longest ago first.
struct DrillNext {
  std::vector<std::string> never_drilled;
  std::vector<std::string> longest_ago;
};
DrillNext drill_next(const ProgressSummary&, const std::vector<std::string>& present);

// The units in the order of their numbers (ties by their text).
void sort_by_unit_number(std::vector<std::string>& unit_texts);
