// review: the items most due, written as a unit the drill drills like any other.
#include <ctime>
#include <iostream>
#include <vector>

#include "lesson/readers/progress_log.h"
#include "units/review_unit.h"
#include "units/unit_directory.h"
#include "units/verbs.h"

namespace {

constexpr int largest_review = 20;  // a unit's items

// Options and the unit number may come in either order, and what is not given keeps its default.
// Wrong arguments throw here, before write_review touches the directory.
ReviewRequest request_of(std::span<const std::string> args) {
  ReviewRequest request;
  std::vector<std::string> operands;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--force") {
      request.force = true;
    } else if (args[k] == "--size") {
      if (k + 1 >= args.size()) throw UsageError{"--size needs the number of items"};
      // ++k steps over the value, so that in "--size 10 19" the 10 is not taken for an operand and
      // 19 becomes the unit number.
      const auto size = unit_number_argument(args[++k]);
      if (!size || *size > largest_review)
        throw UsageError{"--size takes a number of items from 1 to 20, not " + args[k]};
      request.size = *size;
    } else if (args[k].starts_with("--")) {
      throw UsageError{"review does not know " + args[k]};
    } else {
      // Collected first and counted after the loop, so a bad option is reported before a surplus
      // number.
      operands.push_back(args[k]);
    }
  }
  if (operands.size() > 1) throw UsageError{"review takes at most one unit number N"};
  if (!operands.empty()) {
    const auto number = unit_number_argument(operands[0]);
    if (!number) throw UsageError{"review takes a unit number N from 1 up, not " + operands[0]};
    request.unit_number = *number;
  }
  return request;
}

}  // namespace

int run_review(const Invocation& call) {
  const ReviewRequest request = request_of(call.args);
  // The clock is read once, so the due count and the date in the title belong to the same day.
  const std::string today = local_timestamp(std::time(nullptr)).substr(0, 10);
  return write_review(request, today, std::cout, std::cerr);
}
