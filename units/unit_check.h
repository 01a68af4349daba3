#pragma once
// What the drill will do with a unit file, and why: read by the drill's own reader,
// with every answer tried by the drill's own entry handling.
#include <string>
#include <string_view>
#include <vector>

// A problem makes the drill fail, lose or garble something, or refuse a right answer;
// a note tells of behaviour that may surprise but does no harm.
struct Finding {
  bool problem = true;
  std::string text;
};

struct UnitReport {
  std::string unit_text;  // the name between "UNIT" and ".DAT": what is typed at the prompt
  float unit_number = 0;
  bool loads = false;  // the drill's reader takes it
  int line_count = 0;
  int items = 0;
  std::vector<Finding> findings;

  int problems() const;
  // "three lines", "two lines" or "does not load".
  std::string layout() const;
};

UnitReport check_unit(const std::string& unit_text, std::string_view bytes);
// The report of a unit whose file could not be read (error number of the read).
UnitReport unreadable_unit(const std::string& unit_text, int error_number);

// One line of what a drill of a clean unit does.
std::string what_the_drill_does(const UnitReport&);
