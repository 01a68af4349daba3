// NOTAS2: the information program on the real terminal.
#include <optional>

#include "console/command_line.h"
#include "console/failure.h"
#include "console/real_console.h"
#include "info/information.h"

int main(int argc, char** argv) {
  const CommandLine command{
      "NOTAS2",
      "The information pages of the drill; at their end the lesson program starts again.",
      {}};
  // Whatever status the command line yields, 0 included, ends the program here, before the real
  // console is opened.
  if (auto status = handle_command_line(command, argc, argv)) return *status;
  // Declared outside the try block so that the handler can still reach the console and finish it.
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
