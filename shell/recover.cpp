// The one place where failures end: a message, then a menu.
#include "console/console.h"
#include "console/failure.h"
#include "shell/screens.h"

namespace {

// Prints at the cursor without clearing the screen, unlike the other two handlers. The number
// shown is whatever app.selection holds by then; the failure carries only its own number.
Place file_not_found(App& app) {
  Console& con = app.console;
  print_text(con, "", true);
  print_text(con, "                        No.", false);
  print_number(con, app.selection.unit_number, false);
  print_text(con, " is NOT on this Directory", true);
  // Stage 2 goes straight back to the unit prompt with no ENTER asked for; stage 1 waits for it
  // and leads to the set menu, other stages to the main menu.
  if (app.selection.stage == 2) return Place::unit_prompt;
  print_text(con, "", true);
  show_prompt(con, "                             Press ENTER to continue  ", false);
  return app.selection.stage == 1 ? Place::set_menu : Place::main_menu;
}

Place write_protected(App& app) {
  Console& con = app.console;
  clear_screen(con);
  place_cursor(con, 10, 27);
  show_prompt(con, "Check Disk for Write Protect On.  Press ENTER to Continue  ", false);
  return Place::main_menu;
}

Place any_other(App& app, int number) {
  Console& con = app.console;
  clear_screen(con);
  place_cursor(con, 10, 27);
  print_text(con, "Error type= ", false);
  print_number(con, float(number), true);
  print_text(con, "", true);
  show_prompt(con, "                          Press ENTER to Continue  ", false);
  return Place::main_menu;
}

}  // namespace

// The entries here are read and not examined: X and M do nothing.
Place recover(App& app, int number) {
  // A number with no message of its own still reaches any_other, which shows it as digits.
  if (number == error::file_not_found) return file_not_found(app);
  if (number == error::write_protected) return write_protected(app);
  return any_other(app, number);
}
