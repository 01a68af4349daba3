// Loads a unit file and rewrites it the way a finished drill does, and prints the
// peak resident memory after each step: "start KIB", "loaded KIB", "rewritten KIB".
// Usage (in the lesson directory): unit_memory UNIT_TEXT
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "console/failure.h"
#include "console/number.h"
#include "core/app.h"
#include "lesson/loading.h"
#include "tests/support/scripted_terminal.h"

namespace {
long peak_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: unit_memory UNIT_TEXT\n", stderr);
    return 2;
  }
  Console console;
  RecordingToneGenerator tone;
  RecordingClock clock;
  App app(console, tone, clock);
  app.selection.unit_text = argv[1];
  app.selection.unit_number = text_to_number(argv[1]);
  std::printf("start %ld\n", peak_kib());
  try {
    load_lesson(app);
    std::printf("loaded %ld\n", peak_kib());
    rotation_rewrite(app);
    std::printf("rewritten %ld\n", peak_kib());
  } catch (const Failure& f) {
    std::fprintf(stderr, "unit_memory: error %d\n", f.number);
    return 1;
  }
  return 0;
}
