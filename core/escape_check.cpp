/*
 * Only a one-letter entry in either case matches; empty or longer text returns.
 */
#include "core/escape_check.h"
#include "console/console.h"

void escape_check(App& app, const std::string& entry) {
  if (entry == "X" || entry == "x") {
    clear_screen(app.console);
    end_program(app.console);
  }
  if (entry == "M" || entry == "m") throw ToMainMenu{};
}
