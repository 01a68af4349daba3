#include "units/answers.h"

#include "console/console.h"
#include "console/echo.h"
#include "lesson/readers/accents.h"
#include "lesson/readers/matching.h"
#include "units/cp437_text.h"

namespace {

// The best entry for an answer: a blank after it is dropped again, and keeps R, S
// and the escape letters from being taken as requests.
std::string entry_for(const std::string& answer) {
  return answer.size() < longest_entry ? answer + " " : answer;
}

}  // namespace

std::optional<std::string> why_untypeable(const std::string& answer) {
  if (answer.size() > longest_entry)
    return "it is " + std::to_string(answer.size()) + " characters long and an entry holds " +
           std::to_string(longest_entry);
  const WorkingEntry working = make_working_entry(entry_for(answer));
  if (working.request == Request::answer && working.text == answer) return std::nullopt;
  if (answer.empty()) return "it is empty, and an empty entry is no answer";
  if (answer.front() == ' ')
    return "it begins with a blank, which the drill drops from every entry";
  for (std::size_t at = 0; at + 1 < answer.size(); ++at) {
    const std::string pair = answer.substr(at, 2);
    const std::string typed = convert_accents(pair);
    if (typed != pair)
      return "it holds \"" + cp437_to_utf8(pair) + "\", which the drill turns into \"" +
             cp437_to_utf8(typed) + "\" as it is typed";
  }
  return "the drill changes it as it is typed, into \"" + echoed(cp437_to_utf8(working.text)) +
         "\"";
}
