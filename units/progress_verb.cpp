// progress: the scores of the drills taken, from the drill's log, and what to drill next.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>

#include "lesson/readers/answer_record.h"
#include "lesson/readers/progress_log.h"
#include "units/answer_history.h"
#include "units/progress.h"
#include "units/progress_view.h"
#include "units/review_unit.h"
#include "units/unit_directory.h"
#include "units/verbs.h"

namespace {

// Block characters and accented letters only where the environment's locale is UTF-8.
bool utf8_locale() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Colour only for a person at a terminal that has not asked for none.
bool wants_colour() {
  const char* no_colour = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) && !(no_colour && *no_colour) &&
         !(term && std::strcmp(term, "dumb") == 0);
}

}  // namespace

int run_progress(const Invocation& call) {
  bool json = false;
  for (const std::string& arg : call.args) {
    if (arg != "--json") throw UsageError{"progress takes only --json, not " + arg};
    json = true;
  }
  std::string problem;
  std::optional<ProgressSummary> summary = read_progress_log(problem);
  if (!summary) {
    std::cerr << "zav-units: " << progress_log_name << ": " << problem << "; nothing read\n";
    return exit_status::refused;
  }
  std::vector<std::string> present;
  for (const UnitFileName& file : unit_files_here()) present.push_back(file.unit_text);
  ProgressReport report = make_progress_report(*summary, present);
  // The scores stand without the items: an unreadable answer log only leaves them out.
  std::string answers_problem;
  const std::optional<AnswerHistory> history = read_answer_log(answers_problem);
  const std::vector<std::string> review_units = review_units_here();
  const TrackedItems tracked =
      history ? tracked_items_here(*history, review_units) : TrackedItems{};
  if (history)
    report.items =
        item_progress(*history, tracked, day_number(local_timestamp(std::time(nullptr))));
  else
    std::cerr << "zav-units: " << answer_log_name << ": " << answers_problem
              << "; the items left out\n";
  if (!review_units.empty()) report.items.review_unit = review_units.front();
  if (json)
    print_progress_json(std::cout, report);
  else
    print_progress_table(std::cout, report, TextStyle{utf8_locale(), wants_colour()});
  return exit_status::clean;
}
