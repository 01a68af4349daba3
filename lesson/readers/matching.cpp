#include "lesson/readers/matching.h"

#include "lesson/readers/accents.h"

namespace {

// Leading blanks are dropped one by one with the tests made again after each, so
// blanks before R or S still open the help screens and blanks alone are no answer.
Request request_of(std::string& text) {
  for (;;) {
    if (text.empty()) return Request::no_answer;
    if (text == "S" || text == "s") return Request::phonetic_guide;
    if (text == "R" || text == "r") return Request::rules_screen;
    if (text[0] != ' ') return Request::answer;
    text.erase(0, 1);
  }
}

}  // namespace

WorkingEntry make_working_entry(const std::string& entry) {
  WorkingEntry working{Request::answer, entry};
  working.request = request_of(working.text);
  if (working.request != Request::answer) return working;
  while (!working.text.empty() && working.text.back() == ' ') working.text.pop_back();
  working.text = convert_accents(working.text);
  return working;
}

std::string strip_note(std::string answer) {
  if (answer.size() < 2) return answer;
  std::size_t note = answer.find('(', 1);
  if (note != std::string::npos) answer.resize(note);
  while (!answer.empty() && answer.back() == ' ') answer.pop_back();
  return answer;
}

bool answer_matches(std::string_view working, std::string_view answer) { return working == answer; }
