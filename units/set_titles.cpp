#include "units/set_titles.h"

#include <vector>

#include "console/failure.h"
#include "lesson/readers/set_list.h"
#include "units/drill_lines.h"
#include "units/source_text.h"

namespace {

constexpr int titles_read = 20;  // the drill's title list

// A title's leading number: digits, then a blank or the end.
std::optional<int> leading_number(std::string_view title) {
  std::size_t digits = 0;
  while (digits < title.size() && digits < 9 && title[digits] >= '0' && title[digits] <= '9')
    ++digits;
  if (digits == 0 || (digits < title.size() && title[digits] != ' ')) return std::nullopt;
  return std::stoi(std::string(title.substr(0, digits)));
}

// The titles of bytes by the drill's reader; an empty file holds none.
int titles_of(std::string_view bytes, TitleList& titles) {
  try {
    return parse_set_list(bytes, titles);
  } catch (const Failure&) {
    return 0;  // nothing to read: an empty line or file
  }
}

// The unit number of a line that holds one title and nothing else.
std::optional<int> number_of_line(std::string_view line) {
  TitleList titles{};
  if (titles_of(line, titles) != 1) return std::nullopt;
  return leading_number(titles[0]);
}

}  // namespace

int set_of_unit(int unit_number) { return unit_number <= 300 ? 1 : unit_number <= 400 ? 2 : 3; }

std::string set_list_of_unit(int unit_number) {
  return set_list_name(std::to_string(set_of_unit(unit_number)));
}

std::optional<std::string> title_in_set_list(std::string_view list_bytes, int unit_number) {
  TitleList titles{};
  const int count = titles_of(list_bytes, titles);
  for (int k = 0; k < count; ++k) {
    if (leading_number(titles[k]) != unit_number) continue;
    std::string title = titles[k].substr(std::to_string(unit_number).size());
    if (!title.empty()) title.erase(0, 1);
    return title;
  }
  return std::nullopt;
}

std::string set_list_with_title(std::string_view list_bytes, int unit_number,
                                const std::string& title) {
  if (title.find('"') != std::string::npos)
    throw Refusal{0, "a title cannot hold a double quote: the set list has no way to write one"};
  if (title.find_first_of("\r\n") != std::string::npos) throw Refusal{0, "a title is one line"};
  for (std::size_t at = list_bytes.find('\n'); at != std::string_view::npos;
       at = list_bytes.find('\n', at + 1))
    if (at == 0 || list_bytes[at - 1] != '\r')
      throw Refusal{0,
                    "the set list's lines end in LF alone, which the drill reads as one line; "
                    "save it with CR LF line ends first"};
  std::string entry = std::to_string(unit_number) + " " + title;
  if (entry.find(',') != std::string::npos || title.empty() || title.back() == ' ')
    entry = '"' + entry + '"';

  const std::vector<DrillLine> lines = drill_lines(list_bytes);
  std::size_t replace = lines.size(), insert = lines.size();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto number = number_of_line(lines[k].text);
    if (!number) continue;
    if (*number == unit_number) {
      replace = k;
      break;
    }
    if (*number > unit_number && insert == lines.size()) insert = k;
  }
  if (replace == lines.size()) {
    TitleList titles{};
    if (titles_of(list_bytes, titles) >= titles_read)
      throw Refusal{0, "the set list already holds the 20 titles the drill shows"};
  }
  std::string out;
  for (std::size_t k = 0; k <= lines.size(); ++k) {
    if (k == insert && replace == lines.size()) out += entry + "\r\n";
    if (k == lines.size()) break;
    if (k == replace) {
      out += entry;
      out += lines[k].end.empty() ? "\r\n" : lines[k].end;
      continue;
    }
    out += lines[k].text;
    // A last line without its end gets one, so that what follows starts a line.
    const bool adding_after = replace == lines.size() && insert == lines.size();
    out += lines[k].end.empty() && k + 1 == lines.size() && adding_after ? std::string_view("\r\n")
                                                                         : lines[k].end;
  }
  return out;
}
