// NOTAS2: the information program on the real terminal.
#include <optional>

#include "console/failure.h"
#include "console/real_console.h"
#include "info/information.h"

int main() {
  std::optional<RealConsole> real;
  if (!open_real_console(real, "NOTAS2")) return 1;
  try {
    run_notas2(real->console());
  } catch (const EndProgram& end) {
    real->finish(end.after_break);
  }
  real->finish(false);
  return 0;
}
