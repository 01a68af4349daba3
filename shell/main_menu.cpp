/*
 * Shows the main menu and two of the screens it leads to, each returning the Place to go to next.
 * The menu redraws until an entry passes the range test, then maps 1 to 4 to a Place. Typed
 * entries go through escape_check() before they are acted on.
 */
#include "console/console.h"
#include "console/text.h"
#include "core/escape_check.h"
#include "shell/box.h"
#include "shell/screens.h"

namespace {

// Converted before box_text() pads it: that counts bytes, and ¡ takes two in UTF-8 but one in code
// page 437.
const std::string zav_row = utf8_to_cp437(" ¡Zav!                                   ¡Zav! ");

void draw_main_menu(Console& con) {
  clear_screen(con);
  place_cursor(con, 4, 1);
  const std::string rows[] = {
      box_edge(),
      box_side(),
      box_text(zav_row),
      box_text("            1 = TALVERINO SPANISH              "),
      box_side(),
      box_text("            2 = CREATE, LOOK, & PRINT          "),
      box_side(),
      box_text("            3 = PROGRAM INFORMATION            "),
      box_side(),
      box_text("            4 = SET PARAMETERS                 "),
      box_text(zav_row),
      box_side(),
      box_edge(),
      "",
      "                              Select by Number",
      "",
      "",
      "                                    Note: ",
      "                  Enter X at any input point to eXit to DOS or",
      "                  Enter M at any input point to return to Menu",
  };
  for (const std::string& row : rows) print_text(con, row, true);
  // Back up to the Select by Number row: the box fills rows 4 to 16 and a blank row follows.
  place_cursor(con, 18, 52);
}

}  // namespace

Place show_main_menu(App& app) {
  for (;;) {
    draw_main_menu(app.console);
    std::string entry = show_prompt(app.console, "", false);
    float number = text_to_number(entry);
    // Must precede the range test, or an out-of-range entry would redraw the menu without being
    // checked.
    escape_check(app, entry);
    // Tested before rounding, so 4.4 is refused rather than taken as 4.
    if (number > 4 || number < 1) continue;
    switch (int(round_to_whole(number))) {
      case 1: return Place::set_menu;
      case 2: return Place::editor_notice;
      case 3: return Place::program_information;
      default: return Place::parameters;
    }
  }
}

Place show_editor_notice(App& app) {
  Console& con = app.console;
  clear_screen(con);
  place_cursor(con, 10, 23);
  print_text(con, "The unit editor is not part of this version.", true);
  print_text(con, "                         Units are plain text files: the ZAV", true);
  print_text(con, "                         manual page tells how to add one.", true);
  print_text(con, "", true);
  std::string entry =
      show_prompt(con, "                             Press ENTER to Continue  ", false);
  escape_check(app, entry);
  return Place::main_menu;
}

Place start_program_information(App& app) {
  Console& con = app.console;
  clear_screen(con);
  print_text(con, "                                LOADING PROGRAM", true);
  start_program(con, "NOTAS2");
  return Place::main_menu;  // not reached: start_program hands over or raises
}
