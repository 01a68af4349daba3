#pragma once
// The progress report as people read it (an aligned table, a chart of the last
// scores) and as programs read it (JSON), from the same data.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "units/item_progress.h"
#include "units/progress.h"

struct ProgressReport {
  std::vector<UnitProgress> units;            // drilled, in the order of their numbers
  std::map<std::string, std::string> titles;  // of the drilled units, UTF-8
  DrillNext next;
  int drills = 0;
  int skipped_lines = 0;
  ItemProgress items;  // from ANSWERS.LOG; shown only when it holds any line
};

// Titles come from the set lists of the current directory.
ProgressReport make_progress_report(const ProgressSummary&,
                                    const std::vector<std::string>& present);

struct TextStyle {
  bool utf8 = true;     // block characters and accented letters; else ASCII only
  bool colour = false;  // ANSI colours and bold headings
};

// The last scores as one character each, higher blocks for higher scores.
std::string score_chart(const std::vector<int>& scores, const TextStyle&);

void print_progress_table(std::ostream&, const ProgressReport&, const TextStyle&);
void print_progress_json(std::ostream&, const ProgressReport&);
