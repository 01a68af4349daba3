// The score screen: repeat the lesson, or earn a serenade at 15 or more.
#include "lesson/end_of_lesson.h"

#include <ctime>

#include "console/console.h"
#include "console/text.h"
#include "core/escape_check.h"
#include "lesson/readers/progress_log.h"
#include "lesson/screens.h"
#include "rewards/serenade.h"

namespace {

constexpr float serenade_score = 15;

// One line in the lesson directory's log for the drill just finished. A failure is
// silent on purpose: the drill goes on exactly as it would without the log.
void log_finished_drill(const App& app) {
  ProgressEntry entry;
  entry.when = local_timestamp(std::time(nullptr));
  entry.spanish_to_english = spanish_to_english(app.settings);
  entry.score = int(app.lesson.score);
  entry.help_screens = app.help_screens_opened;
  entry.unit_text = app.selection.unit_text;
  (void)append_progress_line(progress_log_name, progress_line(entry));
}

void draw_score(Console& con, float score) {
  clear_screen(con);
  place_cursor(con, 10, 16);
  print_text(con, "Hay una serenata si hay 15+ correcto.  Su marca es", false);
  print_number(con, score, true);
  print_text(con, "", true);
  print_text(con, "               Press ENTER to Continue  ", true);
  print_text(con, "", true);
}

Place offer_serenade(App& app) {
  Console& con = app.console;
  print_text(con, utf8_to_cp437("               ¡Zav!  ¡Zav!  Su progreso le gana una serenata"),
             true);
  print_text(con, "", true);
  std::string entry = show_prompt(
      con, "               Press ENTER to Continue or Enter S to Skip the music  ", true);
  escape_check(app, entry);
  if (entry == "S" || entry == "s") return Place::main_menu;
  return play_serenade(app, serenade_tune(app.selection.unit_number));
}

}  // namespace

int serenade_tune(float unit_number) {
  if (unit_number > 14) return 3;
  if (unit_number > 7) return 2;
  return 1;
}

Place show_end_of_lesson(App& app) {
  Console& con = app.console;
  draw_score(con, app.lesson.score);
  log_finished_drill(app);
  std::string entry = show_prompt(con, "               Or Enter R to repeat this lesson  ", false);
  print_text(con, "", true);
  escape_check(app, entry);
  if (entry == "R" || entry == "r") return Place::lesson_start;
  if (app.lesson.score < serenade_score) return Place::main_menu;
  return offer_serenade(app);
}
