#include "rewards/reward.h"

#include <cmath>

#include "console/number.h"
#include "rewards/banner.h"
#include "rewards/praise.h"

namespace {

// Leaves the cursor on row 20, below the banner, for the answer display.
void reward_banner(App& app) {
  place_cursor(app.console, 5, 15);  // the 72-character lines do not fit there: row 6 column 1
  show_banner(app.console);
}

void reward_phrase(App& app, int item_number) {
  Console& con = app.console;
  int phrase = choose_praise_phrase(app.random, item_number);
  set_width(con, 40);
  place_cursor(con, 12, 1);
  show_praise_phrase(con, phrase);
  reward_delay(app);
  set_width(con, 80);
  place_cursor(con, 10, 5);
}

}  // namespace

void reward(App& app, int item_number) {
  clear_screen(app.console);
  if (item_number % 2 != 0)
    reward_banner(app);
  else
    reward_phrase(app, item_number);
  // The width switch keeps the colours in force; this sets them as start-up does,
  // except a pair that would hide the text (0 on 0 when no settings were read).
  const Settings& s = app.settings;
  if (round_to_whole(s.fore_colour) != round_to_whole(s.back_colour)) apply_colours(app.console, s);
}

void reward_delay(App& app) {
  show_now(app.console);  // the screen stays visible while the program idles
  float counts = app.settings.flash_control * 1000;
  if (counts >= 1) app.clock.idle(std::floor(counts));
}
