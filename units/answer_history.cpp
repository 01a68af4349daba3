/*
 * Builds the history of answered items from the log in one pass. Each line that parses is turned
 * into a key, the key leads through index to a place in items, and the answer is fed to that
 * item's schedule; lookups by find go through the same key. The order of the lines matters, since
 * each answer works on the schedule the earlier ones left.
 */
#include "units/answer_history.h"

#include "lesson/readers/answer_record.h"
#include "units/log_reading.h"

namespace {

// Into a text kept from line to line, so that looking an item up allocates nothing.
void make_key(std::string& key, const std::string& english, const std::string& spanish) {
  // The length in front keeps the pairs apart: "ab" and "c" give "2:abc", "a" and "bc" give
  // "1:abc".
  key.clear();
  key += std::to_string(english.size());
  key += ':';
  key += english;
  key += spanish;
}

}  // namespace

std::string item_key(const std::string& english, const std::string& spanish) {
  std::string key;
  make_key(key, english, spanish);
  return key;
}

const AnsweredItem* AnswerHistory::find(const std::string& english,
                                        const std::string& spanish) const {
  // The pointer returned leads into items, so it holds only until that vector grows or the history
  // goes away.
  auto found = index.find(item_key(english, spanish));
  return found == index.end() ? nullptr : &items[found->second];
}

AnswerHistory summarise_answers(std::istream& log) {
  AnswerHistory history;
  std::string key;
  for_each_line(log, most_answer_line_bytes, [&](std::string_view line, bool whole) {
    std::optional<AnswerRecord> record;
    // A line not delivered whole is never parsed and counts as skipped, like one that does not
    // parse.
    if (whole) record = parse_answer_record_line(line);
    if (!record) {
      ++history.skipped_lines;
      return;
    }
    make_key(key, record->english, record->spanish);
    auto at = history.index.find(key);
    if (at == history.index.end()) {
      // The size before push_back is the place the new item will take. The key was made
      // beforehand, because the two texts are moved out of the record next.
      at = history.index.emplace(key, history.items.size()).first;
      history.items.push_back({std::move(record->english), std::move(record->spanish), {}, false});
    }
    AnsweredItem& item = history.items[at->second];
    schedule_answer(item.schedule, day_number(record->date()), record->right);
    item.last_spanish_first = record->spanish_to_english;
    ++history.answers;
  });
  return history;
}

std::optional<AnswerHistory> read_answer_log(std::string& problem) {
  AnswerHistory history;
  if (!read_log_file(answer_log_name, problem,
                     [&](std::istream& in) { history = summarise_answers(in); }))
    return std::nullopt;
  return history;
}
