// The drill: 20 items, each shown, answered, matched and its answer displayed.
#include "console/console.h"
#include "core/escape_check.h"
#include "lesson/answer_keeping.h"
#include "lesson/loading.h"
#include "lesson/readers/matching.h"
#include "lesson/screens.h"
#include "rewards/reward.h"
#include "speech/drill_speech.h"

namespace {

constexpr int last_item = 20;

// Decided by the line count of the whole unit, not item by item.
bool has_phonetic_lines(const Lesson& lesson) {
  return lesson.line_count > two_line_file_most_lines;
}

// The rules screen or the phonetic guide, counted for the progress log.
Place open_help(App& app, Place help) {
  // start_lesson sets this count back to 0, so it covers one run of the lesson.
  ++app.help_screens_opened;
  return help;
}

void blank_lines(Console& con, int count) {
  for (int i = 0; i < count; ++i) print_text(con, "", true);
}

// The prompt always starts on row 11, whatever the heading above it takes up.
void draw_item(App& app, const Item& item) {
  Console& con = app.console;
  clear_screen(con);
  blank_lines(con, 1);
  print_text(con, "Enter M for menu, X for DOS                                     Unit # ", false);
  print_number(con, app.selection.unit_number, true);
  blank_lines(con, 1);
  print_text(con, "Enter R for rules or S for Sounds", true);
  blank_lines(con, 1);
  print_text(con, "Enter Translation", true);
  place_cursor(con, 11, 1);
  print_text(con, item_prompt(item), true);
  blank_lines(con, 2);
}

// After the 20th item the file is rotated before the score is shown; a failed
// rewrite goes to recovery instead.
Place next_item(App& app) {
  Lesson& lesson = app.lesson;
  // Item 20 becomes 21 here and ends the drill. The number stays at 21 until start_lesson resets
  // it, and must not be used as an index before then.
  ++lesson.item_number;
  if (lesson.item_number <= last_item) return Place::item_screen;
  rotation_rewrite(app);
  return Place::end_of_lesson;
}

Place correct_answer(App& app, const Item& item) {
  Console& con = app.console;
  // Noted before the reward, so the answer is already held if the drill is left during it.
  note_answer(app, item, true);
  reward(app, app.lesson.item_number);
  blank_lines(con, 1);
  print_text(con, item_prompt(item), true);
  blank_lines(con, 2);
  print_text(con, item_answer(item), true);
  blank_lines(con, 1);
  if (has_phonetic_lines(app.lesson)) print_text(con, item.phonetic, true);
  speak_answer_display(app, item, true);
  reward_delay(app);
  blank_lines(con, 2);
  // Must precede next_item, which may lead to the score screen. A right answer on the retry after
  // a wrong one scores too, although note_answer keeps only the first.
  app.lesson.score += 1;
  return next_item(app);
}

Place wrong_answer(App& app, const Item& item) {
  Console& con = app.console;
  // Noted before the prompt below, where M or X can leave the drill.
  note_answer(app, item, false);
  print_text(con, item_answer(item), true);
  blank_lines(con, 1);
  if (has_phonetic_lines(app.lesson)) print_text(con, item.phonetic, true);
  speak_answer_display(app, item, false);
  std::string entry = show_prompt(
      con, "                                     Enter R or S or Press ENTER to Continue   ",
      false);
  escape_check(app, entry);
  // Help skips next_item, so the item number stands and the same item comes back.
  if (entry == "R" || entry == "r") return open_help(app, Place::rules_screen);
  if (entry == "S" || entry == "s") return open_help(app, Place::phonetic_guide);
  return next_item(app);
}

}  // namespace

Place start_lesson(App& app) {
  app.lesson.score = 0;
  app.lesson.item_number = 1;
  app.help_screens_opened = 0;
  // Without this reset a repeated lesson would note nothing, since items 1 to 20 would all count
  // as noted already.
  app.answers_noted_through = 0;
  return Place::item_screen;
}

// Also where the help screens come back to: the same item, score unchanged.
Place show_item_screen(App& app) {
  Console& con = app.console;
  // Item numbers run from 1 to 20, the array from 0 to 19.
  const Item& item = app.lesson.items[app.lesson.item_number - 1];
  draw_item(app, item);
  speak_item_screen(app, item);
  std::string entry = full_line_entry(con, "");
  blank_lines(con, 2);
  escape_check(app, entry);  // on the entry as typed: " x" is no escape
  WorkingEntry working = make_working_entry(entry);
  switch (working.request) {
    // An entry without an answer takes the same path as a wrong one and is noted as wrong.
    case Request::no_answer: return wrong_answer(app, item);
    case Request::phonetic_guide: return open_help(app, Place::phonetic_guide);
    case Request::rules_screen: return open_help(app, Place::rules_screen);
    case Request::answer: break;
  }
  blank_lines(con, 1);
  // Shows the converted text, so the learner sees the accents exactly as they are compared.
  print_text(con, working.text, true);
  blank_lines(con, 1);
  if (answer_matches(working.text, item_answer(item))) return correct_answer(app, item);
  return wrong_answer(app, item);
}
