// Loads a unit file and rewrites it the way a finished drill does, and prints the
// peak resident memory after each step: "start KIB", "loaded KIB", "rewritten KIB".
// With "read" first, only reads it with the unit file reader: "start KIB", "read KIB".
// Usage (in the lesson directory): unit_memory [read] UNIT_TEXT
#include <cstdio>
#include <fstream>
#include <string>

#include "console/failure.h"
#include "console/number.h"
#include "core/app.h"
#include "lesson/loading.h"
#include "lesson/readers/unit_file.h"
#include "tests/support/scripted_terminal.h"

namespace {
// The high-water mark of this program's own memory (getrusage would count the memory
// of the process it was forked from).
long peak_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;)
    if (word == "VmHWM:" && status >> word) return std::stol(word);
  return -1;
}
}  // namespace

int main(int argc, char** argv) {
  const bool read_only = argc == 3 && std::string(argv[1]) == "read";
  if (argc != 2 && !read_only) {
    std::fputs("usage: unit_memory [read] UNIT_TEXT\n", stderr);
    return 2;
  }
  const std::string unit_text = argv[argc - 1];
  Console console;
  RecordingToneGenerator tone;
  RecordingClock clock;
  App app(console, tone, clock);
  app.selection.unit_text = unit_text;
  app.selection.unit_number = text_to_number(unit_text);
  std::printf("start %ld\n", peak_kib());
  try {
    if (read_only) {
      UnitFile unit = read_unit_file(unit_text);
      std::printf("read %ld\n", peak_kib());
      return 0;
    }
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
