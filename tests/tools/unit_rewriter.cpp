// Rewrites a unit file with its halves exchanged, over and over, the way the drill's
// rotation does: the disk-fault test kills it at random moments and then checks the
// file. Usage: unit_rewriter UNIT_TEXT [TIMES]  (no TIMES: until killed). Prints
// "ready" once the first rewrite is done; exits 1 with the error number on a failure.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/failure.h"
#include "console/number.h"
#include "lesson/readers/unit_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: unit_rewriter UNIT_TEXT [TIMES]\n", stderr);
    return 2;
  }
  const std::string unit_text = argv[1];
  const long times = argc > 2 ? std::atol(argv[2]) : -1;
  const float unit_number = text_to_number(unit_text);
  try {
    for (long done = 0; times < 0 || done < times; ++done) {
      UnitFile unit = read_unit_file(unit_text);
      std::array<Item, items_per_unit> rotated;
      for (std::size_t k = 0; k < 10; ++k) {
        if (k + 10 < unit.items.size()) rotated[k] = unit.items[k + 10];
        if (k < unit.items.size()) rotated[k + 10] = unit.items[k];
      }
      write_unit_file(unit_text, unit_number, rotated);
      if (done == 0) {
        std::puts("ready");
        std::fflush(stdout);
      }
    }
  } catch (const Failure& f) {
    std::fprintf(stderr, "unit_rewriter: error %d\n", f.number);
    return 1;
  }
  return 0;
}
