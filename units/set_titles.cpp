#include "units/set_titles.h"

#include <vector>

#include "console/echo.h"
#include "console/failure.h"
#include "console/files.h"
#include "lesson/readers/set_list.h"
#include "lesson/readers/unit_lines.h"
#include "units/cp437_text.h"
#include "units/source_text.h"

namespace {

constexpr int titles_read = 20;  // the drill's title list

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
  return title_unit_number(titles[0]);
}

// Title k of the menu shares its row with title k + 10 (or k - 10), after four blanks
// and with two between: together they hold the rest of the row.
void refuse_too_long_for_its_row(std::string_view list_bytes, int unit_number) {
  TitleList titles{};
  const int count = titles_of(list_bytes, titles);
  for (int k = 0; k < count; ++k) {
    if (title_unit_number(titles[k]) != unit_number) continue;
    const std::string& partner = titles[k < 10 ? k + 10 : k - 10];
    if (titles[k].size() + partner.size() <= row_room_for_two_titles) return;
    std::string why = "\"N TITLE\" holds " + std::to_string(titles[k].size()) +
                      " characters, and a row of the set menu shows two titles in " +
                      std::to_string(row_room_for_two_titles);
    if (!partner.empty())
      why += "; the one beside it, \"" + echoed(cp437_to_utf8(partner)) + "\", holds " +
             std::to_string(partner.size());
    throw Refusal{0, why};
  }
}

}  // namespace

std::optional<int> title_unit_number(std::string_view title) {
  std::size_t digits = 0;
  while (digits < title.size() && digits < 9 && title[digits] >= '0' && title[digits] <= '9')
    ++digits;
  if (digits == 0 || (digits < title.size() && title[digits] != ' ')) return std::nullopt;
  return std::stoi(std::string(title.substr(0, digits)));
}

int set_of_unit(int unit_number) { return unit_number <= 300 ? 1 : unit_number <= 400 ? 2 : 3; }

std::string set_list_of_unit(int unit_number) {
  return set_list_name(std::to_string(set_of_unit(unit_number)));
}

std::map<int, std::string> unit_titles(std::string_view list_bytes) {
  std::map<int, std::string> by_unit;
  TitleList titles{};
  const int count = titles_of(list_bytes, titles);
  for (int k = 0; k < count; ++k) {
    const auto number = title_unit_number(titles[k]);
    if (!number) continue;
    std::string title = titles[k].substr(std::to_string(*number).size());
    if (!title.empty()) title.erase(0, 1);
    by_unit.emplace(*number, std::move(title));  // the first of a number is the one shown
  }
  return by_unit;
}

std::optional<std::string> title_in_set_list(std::string_view list_bytes, int unit_number) {
  const std::map<int, std::string> titles = unit_titles(list_bytes);
  const auto found = titles.find(unit_number);
  return found == titles.end() ? std::nullopt : std::optional(found->second);
}

std::string set_list_with_title(std::string_view list_bytes, int unit_number,
                                const std::string& title) {
  if (title.find('"') != std::string::npos)
    throw Refusal{0, "a title cannot hold a double quote: the set list has no way to write one"};
  for (unsigned char ch : title)
    if (ch < 32 || ch == 127) throw Refusal{0, "a title is one line, without control characters"};
  if (has_lf_alone(list_bytes))
    throw Refusal{0,
                  "the set list's lines end in LF alone, which the drill reads as one line; "
                  "save it with CR LF line ends first"};
  std::string entry = std::to_string(unit_number) + " " + title;
  if (entry.find(',') != std::string::npos || title.empty() || title.back() == ' ')
    entry = '"' + entry + '"';

  const std::vector<UnitLine> lines = unit_lines(list_bytes);
  std::size_t replace = lines.size();
  for (std::size_t k = 0; k < lines.size() && replace == lines.size(); ++k)
    if (number_of_line(lines[k].text) == unit_number) replace = k;
  if (replace == lines.size()) {
    TitleList titles{};
    if (const int count = titles_of(list_bytes, titles); count >= titles_read)
      throw Refusal{0, "the set list already holds the " + std::to_string(titles_read) +
                           " titles the set menu shows; give the number of a listed unit to "
                           "replace its title (the last is \"" +
                           echoed(cp437_to_utf8(titles[count - 1])) + "\")"};
  }
  // A new title takes the next free position of the menu: after every line there.
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    out += k == replace ? std::string_view(entry) : lines[k].text;
    // Only the last line can lack its end: it gets one unless it stays as it is, last.
    const bool keep_end = !lines[k].end.empty() || (replace != lines.size() && k != replace);
    out += keep_end ? lines[k].end : std::string_view("\r\n");
  }
  if (replace == lines.size()) out += entry + "\r\n";
  if (out.size() > most_small_file_bytes)
    throw Refusal{0, "the set list would grow past the " +
                         std::to_string(most_small_file_bytes / 1024) +
                         " KiB the drill reads of it"};
  refuse_too_long_for_its_row(out, unit_number);
  return out;
}
