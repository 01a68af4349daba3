// The parameter screens: colours, reward time, music speed and direction, then the save.
// Every entry takes effect in Settings as soon as it is read, before its screen judges it,
// so a refused number stays in force while the screen is shown again.
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/escape_check.h"
#include "shell/screens.h"

namespace {

void print_at(Console& con, int row, int column, std::string_view text) {
  place_cursor(con, row, column);
  print_text(con, text, true);
}

std::string prompt_at(Console& con, int row, int column, std::string_view text) {
  place_cursor(con, row, column);
  return show_prompt(con, text, false);
}

// ---- colours ----

// True when the user pressed ENTER alone (white on black, no contrast screen).
bool colour_screen(App& app) {
  Console& con = app.console;
  for (;;) {
    clear_screen(con);
    print_at(con, 7, 28, "COLOR OPTIONS FOR PRINT");
    const char* names[] = {"0 = Black", "1 = Blue",    "2 = Green",  "3 = Cyan",
                           "4 = Red",   "5 = Magenta", "6 = Yellow", "7 = White"};
    for (int i = 0; i < 8; ++i) print_at(con, 9 + i, 34, names[i]);
    print_at(con, 19, 30, "Select by Number or");
    std::string entry = prompt_at(con, 20, 21, "Press ENTER to Ignore (White on Black) ");
    print_text(con, "", true);
    escape_check(app, entry);
    if (entry.empty()) {
      app.settings.fore_colour = 7;
      app.settings.back_colour = 0;
      return true;
    }
    app.settings.fore_colour = text_to_number(entry);
    if (app.settings.fore_colour >= 0 && app.settings.fore_colour <= 7) return false;
  }
}

// The labels are kept as they have always read; the number chosen is the background
// colour of the colour list (1 blue, 2 green, 3 cyan), stored unchanged.
void contrast_screen(App& app) {
  Console& con = app.console;
  Settings& s = app.settings;
  for (;;) {
    clear_screen(con);
    print_at(con, 7, 29, "CONTRAST COLOR OPTIONS");
    print_at(con, 9, 34, "1 = CYAN");
    print_at(con, 10, 34, "2 = MAGNENTA");
    print_at(con, 11, 34, "3 = WHITE");
    std::string entry = prompt_at(con, 13, 31, "Select by Number  ");
    escape_check(app, entry);
    s.back_colour = text_to_number(entry);
    // A clash is answered below the entry, without clearing, until the number differs.
    while (s.back_colour >= 1 && s.back_colour <= 3 && s.back_colour == s.fore_colour) {
      print_text(con, "                     OOPS, Foreground Same as Background", true);
      entry = show_prompt(con, "                          Select a Different Number  ", false);
      print_text(con, "", true);
      escape_check(app, entry);
      s.back_colour = text_to_number(entry);
    }
    if (s.back_colour >= 1 && s.back_colour <= 3) return;
  }
}

// The same rounding as the colours read at start-up; the numbers here are already in range.
void switch_colours(App& app) {
  set_colours(app.console, int(round_to_whole(app.settings.fore_colour)),
              int(round_to_whole(app.settings.back_colour)));
}

// ---- reward time and music speed ----

void reward_time_screen(App& app) {
  Console& con = app.console;
  for (;;) {
    clear_screen(con);
    print_at(con, 10, 18, "Your Computer Speed Affects The Time The Reward");
    print_at(con, 11, 20, "For a Correct Answer Remains on the Screen");
    place_cursor(con, 12, 24);
    print_text(con, "The Present Control Number is ", false);
    print_number(con, app.settings.flash_control, true);
    print_at(con, 13, 19, "Enter a Lower Value for a Shorter Flash Time");
    print_at(con, 14, 19, "Enter a Higher Value for a Longer Flash Time");
    std::string entry = prompt_at(con, 16, 25, "Enter a Number (from 1 to 100)  ");
    escape_check(app, entry);
    app.settings.flash_control = text_to_number(entry);
    if (app.settings.flash_control >= 1 && app.settings.flash_control <= 100) return;
  }
}

void music_speed_screen(App& app) {
  Console& con = app.console;
  for (;;) {
    clear_screen(con);
    print_at(con, 10, 20, "Your Computer Speed may affect the music");
    place_cursor(con, 11, 20);
    print_text(con, "The Music Speed Control Number is now", false);
    print_number(con, app.settings.music_speed, true);
    print_at(con, 13, 18, "Enter a Number less than 33 for slower Music");
    std::string entry = prompt_at(con, 14, 18, "Enter a Number more than 33 for faster Music  ");
    escape_check(app, entry);
    app.settings.music_speed = text_to_number(entry);
    if (app.settings.music_speed >= 1) return;
  }
}

// ---- direction ----

void direction_screen(App& app) {
  Console& con = app.console;
  std::string& direction = app.settings.direction;
  for (;;) {
    clear_screen(con);
    print_at(con, 10, 19,
             spanish_to_english(app.settings) ? "Program is now in Spanish to English Mode"
                                              : "Program is now in English to Spanish Mode");
    print_at(con, 12, 21, "Enter E for English to Spanish Mode or");
    // Stored before the escape check: M leaves "M" in force (English to Spanish).
    direction = prompt_at(con, 13, 21, "Enter S for Spanish to English Mode  ");
    escape_check(app, direction);
    if (direction.empty()) direction.assign(1, 'E');
    if (direction == "E" || direction == "e" || spanish_to_english(app.settings)) return;
  }
}

}  // namespace

Place run_parameter_screens(App& app) {
  if (!colour_screen(app)) contrast_screen(app);
  switch_colours(app);
  reward_time_screen(app);
  music_speed_screen(app);
  direction_screen(app);
  save_settings(app.settings);  // a failure to write goes to recovery; the settings stay in force
  return Place::main_menu;
}
