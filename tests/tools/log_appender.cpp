// Appends lines to ZAV.LOG the way the drill does, over and over: the end-to-end test
// runs several at once and kills them at random moments, then checks every line.
// Usage: log_appender UNIT_TEXT [TIMES]  (no TIMES: until killed). Exits 1 at the first
// line that could not be appended.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "lesson/readers/progress_log.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: log_appender UNIT_TEXT [TIMES]\n", stderr);
    return 2;
  }
  const long times = argc > 2 ? std::atol(argv[2]) : -1;
  ProgressEntry entry{local_timestamp(std::time(nullptr)), false, 0, 0, argv[1]};
  for (long done = 0; times < 0 || done < times; ++done) {
    entry.score = int(done % 21);
    if (!append_progress_line(progress_log_name, progress_line(entry))) return 1;
  }
  return 0;
}
