// The run loop: one place after another. The escape check and every failure unwind
// to here, so nothing is pending when the main menu is reached.
#include "shell/run.h"
#include "console/failure.h"
#include "console/files.h"
#include "help/screens.h"
#include "lesson/answer_keeping.h"
#include "lesson/screens.h"
#include "shell/screens.h"
#include "speech/drill_speech.h"

Place start_up(App& app) {
  read_settings(read_whole_file("ZAV.DAT", most_small_file_bytes), app.settings);
  apply_colours(app.console, app.settings);
  return Place::title;
}

namespace {

Place enter(App& app, Place place) {
  switch (place) {
    case Place::start_up: return start_up(app);
    case Place::title: return show_title(app);
    case Place::main_menu: return show_main_menu(app);
    case Place::editor_notice: return show_editor_notice(app);
    case Place::program_information: return start_program_information(app);
    case Place::parameters: return run_parameter_screens(app);
    case Place::set_menu: return show_set_menu(app);
    case Place::unit_prompt: return show_unit_prompt(app);
    case Place::lesson_start: return start_lesson(app);
    case Place::item_screen: return show_item_screen(app);
    case Place::rules_screen: return show_rules_screen(app);
    case Place::phonetic_guide: return show_phonetic_guide(app);
    case Place::end_of_lesson: return show_end_of_lesson(app);
    case Place::recovery: return recover(app, app.error_number);
    case Place::quit: break;
  }
  return Place::quit;
}

// The drill is left on any way out of these places, the program's end included.
bool within_drill(Place place) {
  return place == Place::item_screen || place == Place::rules_screen ||
         place == Place::phonetic_guide;
}

struct AnswersKeptAtEnd {
  App& app;
  ~AnswersKeptAtEnd() { keep_noted_answers(app); }
};

}  // namespace

int run_palimo(App& app, Place place) {
  AnswersKeptAtEnd at_end{app};  // X, Ctrl+C and the stop signals pass out of the loop
  while (place != Place::quit) {
    if (!within_drill(place)) keep_noted_answers(app);
    try {
      place = enter(app, place);
    } catch (const ToMainMenu&) {
      stop_speaking(app);
      place = Place::main_menu;
    } catch (const Failure& failure) {
      app.error_number = failure.number;
      place = Place::recovery;
    }
  }
  return 0;
}
