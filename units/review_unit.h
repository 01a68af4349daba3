#pragma once
// The review unit: the items most due written as an ordinary unit, and its title.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// No shipped unit uses it; in set 1's range, three-line, and never a multiple of 20
// (those are never rotated).
constexpr int default_review_unit = 19;

// "Review of 17 items due, 2026-12-21".
std::string review_title(int due, const std::string& date);
// A title review_title writes.
bool is_review_title(std::string_view title);

struct ListedUnit;
struct ListColumn;
// With a review unit among the units, a column that marks it, before the problems.
void add_review_column(const std::vector<ListedUnit>& units, std::vector<ListColumn>& columns);

// The units here whose set-list title marks them as review units.
std::vector<std::string> review_units_here();

struct ReviewRequest {
  int unit_number = default_review_unit;
  int size = 20;
  bool force = false;
};

// Writes the review unit and its title in the set list of its range from ANSWERS.LOG
// and the unit files of the current directory, as of the local date today
// ("YYYY-MM-DD"); says what it did on out, or why it wrote nothing on err. Returns the
// exit status.
int write_review(const ReviewRequest&, const std::string& today, std::ostream& out,
                 std::ostream& err);
