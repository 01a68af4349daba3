#pragma once
// Every item answered, with its schedule, from ANSWERS.LOG in one pass over its lines;
// memory grows with the items answered, not with the log.
#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "units/schedule.h"

struct AnsweredItem {
  std::string english;  // the two lines that are the item, code page 437
  std::string spanish;
  ItemSchedule schedule;
  bool last_spanish_first = false;  // the direction it was last asked in
};

struct AnswerHistory {
  std::vector<AnsweredItem> items;  // in the order of their first answer
  int answers = 0;
  int skipped_lines = 0;  // lines the format does not allow, left out

  // The item of these lines; nothing when they were never answered.
  const AnsweredItem* find(const std::string& english, const std::string& spanish) const;
  std::unordered_map<std::string, std::size_t> index;  // by item_key
};

// One text for the two lines, unlike for any other two.
std::string item_key(const std::string& english, const std::string& spanish);

AnswerHistory summarise_answers(std::istream& log);

// The history of ANSWERS.LOG in the current directory; none answered when there is no
// log. Sets problem and returns nothing when it cannot be read.
std::optional<AnswerHistory> read_answer_log(std::string& problem);
