#pragma once
// What the item loop makes of a typed translation before it compares it.
#include <string>

enum class Request { no_answer, phonetic_guide, rules_screen, answer };

struct WorkingEntry {
  Request request = Request::no_answer;
  std::string text;  // for an answer: trimmed and with its accent marks converted
};

// Tests the entry for help requests and blanks, then trims and converts it.
WorkingEntry make_working_entry(const std::string& entry);
// Character for character; capitals, inner blanks and punctuation count as typed.
bool answer_matches(const std::string& working, const std::string& answer);
