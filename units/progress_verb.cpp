// progress: the scores of the drills taken, from the drill's log, and what to drill next.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "lesson/readers/progress_log.h"
#include "units/progress.h"
#include "units/progress_view.h"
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
  const char* no_color = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");
  return isatty(STDOUT_FILENO) && !(no_color && *no_color) && !(term && std::strcmp(term, "dumb") == 0);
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
  if (json)
    print_progress_json(std::cout, report);
  else
    print_progress_table(std::cout, report, TextStyle{utf8_locale(), wants_colour()});
  return exit_status::clean;
}
