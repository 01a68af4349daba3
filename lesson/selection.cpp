// The set menu, the unit titles of a set, and the unit prompt that starts loading.
#include "console/console.h"
#include "core/escape_check.h"
#include "lesson/loading.h"
#include "lesson/readers/set_list.h"
#include "lesson/screens.h"

namespace {

void draw_set_menu(Console& con) {
  clear_screen(con);
  place_cursor(con, 5, 1);
  const char* rows[] = {
      "               The Following Sets are in This Shareware Version",
      "",
      "               Set 1 = Units 1 to 10 from Zav! Tembrel Mix",
      "",
      "",
      "               Set 2 = Units 301 to 310 from Zav! Vandro",
      "",
      "",
      "               Set 3 = Units 401 to 410 from Zav! Pradel #1",
      "",
      "",
      "                       For Unit Titles Enter a Set Number",
  };
  for (const char* row : rows) print_text(con, row, true);
}

// Rows 5 to 14: title r and title r + 10, unpadded, each piece placed by the fit rule.
void show_titles(App& app, const std::string& set_text) {
  Console& con = app.console;
  std::string bytes = read_set_list_bytes(set_text);  // 53 before anything is cleared
  clear_screen(con);
  parse_set_list(bytes, app.titles);
  print_text(con, "", true);
  print_text(con, "    The Following Units are Availiable in This Set", true);
  print_text(con, "", true);
  print_text(con, "", true);
  for (int r = 0; r < 10; ++r) {
    print_text(con, "    ", false);
    print_text(con, app.titles[r], false);
    print_text(con, "  ", false);
    print_text(con, app.titles[r + 10], true);
  }
}

}  // namespace

Place show_set_menu(App& app) {
  for (;;) {
    draw_set_menu(app.console);
    std::string entry = show_prompt(
        app.console, "                      To go Directly to Units Press ENTER  ", false);
    escape_check(app, entry);
    if (entry.empty()) return Place::unit_prompt;  // below the menu, not cleared
    float number = text_to_number(entry);
    app.selection.unit_number = number;
    if (number < 1 || number > 3) continue;
    app.selection.stage = 1;
    show_titles(app, entry);
    return Place::unit_prompt;
  }
}

// Never clears: each refused number asks again below what the screen shows.
Place show_unit_prompt(App& app) {
  Console& con = app.console;
  for (;;) {
    print_text(con, "", true);
    print_text(con, "", true);
    std::string entry =
        show_prompt(con, "                             Select Unit by Number  ", false);
    app.selection.unit_text = entry;
    escape_check(app, entry);
    float number = text_to_number(entry);
    app.selection.unit_number = number;
    if (number < 1) continue;
    app.selection.stage = 2;
    load_lesson(app);
    return Place::lesson_start;
  }
}
