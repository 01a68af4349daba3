// NOTAS2: the information program on the real terminal.
#include <cstdio>
#include <optional>

#include "console/failure.h"
#include "console/real_console.h"
#include "info/information.h"

int main() {
  std::optional<RealConsole> real;
  try {
    real.emplace();
  } catch (const Failure&) {
    std::fputs("NOTAS2: no terminal to run on\n", stderr);
    return 1;
  }
  try {
    run_notas2(real->console());
  } catch (const EndProgram& end) {
    real->finish(end.after_break);
  }
  real->finish(false);
  return 0;
}
