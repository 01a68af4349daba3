#pragma once
// What the item loop makes of a typed translation and of the answer it compares it with.
#include <string>
#include <string_view>

enum class Request { no_answer, phonetic_guide, rules_screen, answer };

struct WorkingEntry {
  Request request = Request::no_answer;
  std::string text;  // for an answer: trimmed and with its accent marks converted
};

// Cuts a note: from the first "(" at the second character or later; then drops
// trailing blanks. Answers shorter than 2 characters stay as they are.
std::string strip_note(std::string answer);

// Tests the entry for help requests and blanks, then trims and converts it.
WorkingEntry make_working_entry(const std::string& entry);
// Character for character; capitals, inner blanks and punctuation count as typed.
bool answer_matches(std::string_view working, std::string_view answer);
