// The answer log's reader on any bytes: the history never fails, every line is counted
// once, each item's schedule stays within its answers, and every line it accepts is
// written back by the writer to the same bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "lesson/readers/answer_record.h"
#include "units/answer_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream log(bytes);
  AnswerHistory history = summarise_answers(log);
  if (history.answers < 0 || history.skipped_lines < 0 ||
      std::size_t(history.answers + history.skipped_lines) > size + 1)
    __builtin_trap();
  int answers = 0;
  for (const AnsweredItem& item : history.items) {
    const ItemSchedule& s = item.schedule;
    if (s.answers < 1 || s.misses > s.answers || s.run > s.answers - s.misses ||
        history.find(item.english, item.spanish) != &item)
      __builtin_trap();
    answers += s.answers;
  }
  if (answers != history.answers) __builtin_trap();

  std::string_view line(bytes);
  if (line.find('\n') != std::string_view::npos) return 0;
  if (auto record = parse_answer_record_line(line)) {
    std::string expected(line);
    if (!expected.ends_with('\r')) expected += '\r';
    if (answer_record_line(*record) != expected + "\n") __builtin_trap();
  }
  return 0;
}
