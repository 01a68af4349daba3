/*
 * Turns answers into log lines gathered in memory on the app, then appends the whole batch in one
 * call.
 */
#include "lesson/answer_keeping.h"

#include <ctime>

#include "lesson/readers/answer_record.h"
#include "lesson/readers/appended_file.h"
#include "lesson/readers/progress_log.h"

void note_answer(App& app, const Item& item, bool right) {
  // With item 5 noted, a retry of item 5 stops here and item 6 passes.
  if (app.lesson.item_number <= app.answers_noted_through) return;
  app.answers_noted_through = app.lesson.item_number;
  AnswerRecord record;
  record.when = local_timestamp(std::time(nullptr));
  record.spanish_to_english = item.spanish_first;
  record.right = right;
  record.unit_text = app.selection.unit_text;
  record.english = item.english;
  record.spanish = item.spanish;
  app.noted_answers += answer_record_line(record);
}

void keep_noted_answers(App& app) {
  if (app.noted_answers.empty()) return;
  (void)append_lines(answer_log_name, app.noted_answers, most_answer_line_bytes);
  // Cleared even after a failed append, so the same lines are not tried again.
  app.noted_answers.clear();
}
