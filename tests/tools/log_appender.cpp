// Appends lines to ZAV.LOG the way the drill does, over and over: the end-to-end test
// runs several at once and kills them at random moments, then checks every line. With
// --answers it appends to ANSWERS.LOG instead, a drill's 20 answers in each write.
// Usage: log_appender [--answers] UNIT_TEXT [TIMES]  (no TIMES: until killed). Exits 1
// at the first write that could not be appended.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "lesson/readers/answer_record.h"
#include "lesson/readers/appended_file.h"
#include "lesson/readers/progress_log.h"

namespace {

// Twenty answers to items of the unit, item k's lines holding k copies of the unit text.
std::string drill_of_answers(const std::string& unit_text) {
  std::string lines;
  AnswerRecord record{local_timestamp(std::time(nullptr)), false, false, unit_text, "", ""};
  for (int k = 1; k <= 20; ++k) {
    record.english.clear();
    for (int copy = 0; copy < k; ++copy) record.english += unit_text;
    record.spanish = std::to_string(k);
    record.right = k % 2 == 0;
    lines += answer_record_line(record);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const bool answers = argc > 1 && std::string(argv[1]) == "--answers";
  argv += answers;
  argc -= answers;
  if (argc < 2) {
    std::fputs("usage: log_appender [--answers] UNIT_TEXT [TIMES]\n", stderr);
    return 2;
  }
  const long times = argc > 2 ? std::atol(argv[2]) : -1;
  const std::string drill = drill_of_answers(argv[1]);
  ProgressEntry entry{local_timestamp(std::time(nullptr)), false, 0, 0, argv[1]};
  for (long done = 0; times < 0 || done < times; ++done) {
    entry.score = int(done % 21);
    const bool appended = answers ? append_lines(answer_log_name, drill, most_answer_line_bytes)
                                  : append_progress_line(progress_log_name, progress_line(entry));
    if (!appended) return 1;
  }
  return 0;
}
