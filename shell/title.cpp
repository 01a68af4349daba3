/*
 * Draws the boxed title once and waits for an entry, then hands the run loop the main menu.
 */
#include "console/console.h"
#include "console/text.h"
#include "core/escape_check.h"
#include "shell/box.h"
#include "shell/screens.h"

namespace {
// In CP437 the inverted exclamation mark is one byte, in UTF-8 two, so after conversion the row's
// length equals its columns.
const std::string zav_row = utf8_to_cp437(" ¡Zav!                                  ¡Zav!  ");
}

Place show_title(App& app) {
  Console& con = app.console;
  clear_screen(con);
  place_cursor(con, 5, 1);
  const std::string rows[] = {
      box_edge(),
      box_side(),
      box_text(zav_row),
      box_text("              TALVERINO  SPANISH               "),
      box_side(),
      box_side(),
      box_text("  Phrase drills, English to Spanish and back"),
      box_side(),
      box_text("  Twenty items a unit, rewards and a serenade"),
      box_text(zav_row),
      box_side(),
      box_edge(),
      "                   A drill for learners of Latin American Spanish",
      "",
      "",
  };
  for (const std::string& row : rows) print_text(con, row, true);
  std::string entry =
      show_prompt(con, "                            Press ENTER to continue  ", false);
  // The check can leave by an exception, so the return is reached only when it lets the entry
  // pass.
  escape_check(app, entry);
  return Place::main_menu;
}
