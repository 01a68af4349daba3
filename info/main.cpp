// NOTAS2: the information program on the real terminal.
#include <cstdio>
#include <optional>

#include "console/command_line.h"
#include "console/failure.h"
#include "console/real_console.h"
#include "info/information.h"

int main(int argc, char** argv) {
  const CommandLine command{"NOTAS2",
      "The information pages of the drill; at their end the lesson program starts again.",
      {}};
  if (auto status = handle_command_line(command, argc, argv)) return *status;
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
