// NOTAS2: the information program on the real terminal. Until its pages exist it
// hands the console straight back to the lesson program, as it does after its last page.
#include <cstdio>
#include <optional>

#include "console/console.h"
#include "console/failure.h"
#include "console/real_console.h"

int main() {
  std::optional<RealConsole> real;
  try {
    real.emplace();
  } catch (const Failure&) {
    std::fputs("NOTAS2: no terminal to run on\n", stderr);
    return 1;
  }
  try {
    start_program(real->console(), "PALIMO");
  } catch (const EndProgram& end) {
    real->finish(end.after_break);
  } catch (const Failure&) {
    // PALIMO could not be started: nothing else to show yet.
  }
  real->finish(false);
  return 0;
}
