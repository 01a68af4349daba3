// Times what a drill spends recording its answers: noting each of 20 answers as it is
// given, and keeping them in ANSWERS.LOG in one write when the drill is left; beside it
// the one line a finished drill adds to ZAV.LOG, on the same disk in the same run.
// Prints "note_us_per_item X", "keep_us_per_drill Y", "zav_log_us_per_drill Z" (medians).
// Usage (in the lesson directory): answer_recording UNIT_TEXT DRILLS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "console/failure.h"
#include "console/number.h"
#include "core/app.h"
#include "lesson/answer_keeping.h"
#include "lesson/loading.h"
#include "lesson/readers/progress_log.h"
#include "tests/support/scripted_terminal.h"

namespace {

using Timer = std::chrono::steady_clock;

double microseconds(Timer::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: answer_recording UNIT_TEXT DRILLS\n", stderr);
    return 2;
  }
  Console console;
  RecordingToneGenerator tone;
  RecordingClock clock;
  App app(console, tone, clock);
  app.selection.unit_text = argv[1];
  app.selection.unit_number = text_to_number(argv[1]);
  try {
    load_lesson(app);
  } catch (const Failure& failure) {
    std::fprintf(stderr, "answer_recording: error %d loading unit %s\n", failure.number, argv[1]);
    return 1;
  }
  std::vector<double> note, keep, zav_log;
  for (int drill = 0, drills = std::stoi(argv[2]); drill < drills; ++drill) {
    app.answers_noted_through = 0;
    for (int item = 1; item <= 20; ++item) {
      app.lesson.item_number = item;
      Timer::time_point start = Timer::now();
      note_answer(app, app.lesson.items[std::size_t(item - 1)], item % 3 != 0);
      note.push_back(microseconds(Timer::now() - start));
    }
    Timer::time_point start = Timer::now();
    keep_noted_answers(app);
    keep.push_back(microseconds(Timer::now() - start));
    ProgressEntry entry{local_timestamp(std::time(nullptr)), false, 13, 0, argv[1]};
    start = Timer::now();
    append_progress_line(progress_log_name, progress_line(entry));
    zav_log.push_back(microseconds(Timer::now() - start));
  }
  std::printf("note_us_per_item %.2f\nkeep_us_per_drill %.1f\nzav_log_us_per_drill %.1f\n",
              median(note), median(keep), median(zav_log));
  return 0;
}
