/*
 * Turns the summary of past drills into a report and prints it as a table or as JSON.
 * make_progress_report orders the drilled units, looks up their titles and adds the advice on what
 * to drill next; both printers then only read that report. Unit texts and prompts are converted
 * from CP437 to UTF-8 on their way out, while titles are UTF-8 already. The table pads text by
 * characters first and only then reduces it to ASCII or adds colour codes, so columns stay
 * aligned. Item sections follow only when the report's items are marked recorded.
 */
#include "units/progress_view.h"

#include <algorithm>
#include <cmath>

#include "console/number.h"
#include "units/cp437_text.h"
#include "units/unit_list.h"

namespace {

constexpr std::size_t widest_title = 30;
// Limits the table only; the JSON lists every unit of longest_ago.
constexpr std::size_t longest_ago_shown = 5;

// In UTF-8 each byte after a character's first has the top bits 10, so counting the bytes for
// which this is false counts characters.
bool continues_a_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// UTF-8 text as the terminal can show it: as it is, or in ASCII with '?' for every
// other character.
std::string for_terminal(const std::string& text, bool utf8) {
  if (utf8) return text;
  std::string ascii;
  for (char byte : text) {
    // Where char is signed, a byte of an accented letter is negative and would pass this test
    // without the cast. The letter's first byte gives the '?' and the rest give nothing: "año"
    // becomes "a?o".
    if (static_cast<unsigned char>(byte) < 0x80)
      ascii += byte;
    else if (!continues_a_character(byte))
      ascii += '?';
  }
  return ascii;
}

// Exactly width characters: cut with a '~' where it is longer, blanks after it.
std::string padded(const std::string& text, std::size_t width, bool utf8) {
  std::string cut;
  std::size_t characters = 0, at = 0;
  for (; at < text.size(); ++at) {
    // Breaks at the first byte of the character after the last that fits, so no character is
    // split. characters then stands at width + 1.
    if (!continues_a_character(text[at]) && characters++ == width) break;
    cut += text[at];
  }
  // The last character kept gives way to '~': all its bytes but the first are dropped and the
  // first is overwritten. "Repaso" at width 4 is cut to "Repa" and ends as "Rep~". With width 0
  // nothing was kept, and cut.back() would be undefined.
  if (at < text.size() && !cut.empty()) {
    while (continues_a_character(cut.back())) cut.pop_back();
    cut.back() = '~';
  }
  // min matters after a cut, when characters is one more than width and the unsigned subtraction
  // would wrap round.
  cut.append(width - std::min(width, characters), ' ');
  return for_terminal(cut, utf8);
}

std::size_t width_of(const std::string& text) {
  std::size_t width = 0;
  for (char byte : text) width += !continues_a_character(byte);
  return width;
}

std::string right_aligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  // A value wider than the column is printed whole; the test keeps the unsigned difference from
  // wrapping.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string coloured(const std::string& text, const char* code, const TextStyle& style) {
  if (!style.colour) return text;
  return std::string("\x1b[") + code + "m" + text + "\x1b[0m";
}

const char* score_colour(int score) {
  if (score >= 15) return "32";  // earns the serenade
  if (score >= 10) return "33";
  return "31";
}

std::string json_units(const std::vector<std::string>& unit_texts) {
  std::string out = "[";
  for (std::size_t k = 0; k < unit_texts.size(); ++k)
    out += (k ? ", " : "") + json_text(cp437_to_utf8(unit_texts[k]));
  return out + "]";
}

// A drilled unit without an entry in titles gives an empty text, not an error.
std::string title_of(const ProgressReport& report, const std::string& unit) {
  auto title = report.titles.find(unit);
  return title == report.titles.end() ? "" : title->second;
}

void print_units(std::ostream& out, const ProgressReport& report, const TextStyle& style) {
  std::size_t unit_width = 4, title_width = 5;
  for (const UnitProgress& unit : report.units) {
    // CP437 has one byte for each character, so size() is the printed width here; titles are UTF-8
    // and need width_of.
    unit_width = std::max(unit_width, unit.unit_text.size());
    title_width =
        std::max(title_width, std::min(widest_title, width_of(title_of(report, unit.unit_text))));
  }
  std::string heading = padded("Unit", unit_width, false) + "  " +
                        padded("Title", title_width, false) +
                        "  Drills  Last  Best  Last drilled  Last ten";
  out << coloured(heading, "1", style) << '\n';
  for (const UnitProgress& unit : report.units) {
    // The date takes 10 characters and 4 blanks follow it, which fills the 12 of "Last drilled"
    // and the gap of 2.
    out << padded(cp437_to_utf8(unit.unit_text), unit_width, style.utf8) << "  "
        << padded(title_of(report, unit.unit_text), title_width, style.utf8) << "  "
        << right_aligned(unit.drills, 6) << "  " << right_aligned(unit.last_score, 4) << "  "
        << right_aligned(unit.best_score, 4) << "  " << unit.last_when.substr(0, 10) << "    "
        << score_chart(unit.last_scores, style) << '\n';
  }
}

std::string comma_list(const std::vector<std::string>& texts, bool utf8) {
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + for_terminal(text, utf8);
  return out;
}

constexpr std::size_t screen_width = 80;

std::string plural(int count, const char* one, const char* more) {
  return std::to_string(count) + ' ' + (count == 1 ? one : more);
}

// The prompts missed most, each shortened to its share of width.
std::string missed_cell(const std::vector<MissedItem>& missed, std::size_t width, bool utf8) {
  if (missed.empty()) return "-";
  // Each prompt with its count gets an equal share once the ", " separators are taken off: width
  // 40 and 3 items give (40 - 4) / 3 = 12, and a count of " (3)" leaves 8 for the prompt. The list
  // is not empty here, so nothing is divided by zero.
  const std::size_t share = (width - 2 * (missed.size() - 1)) / missed.size();
  std::string cell;
  for (const MissedItem& item : missed) {
    const std::string count = " (" + std::to_string(item.misses) + ")";
    std::string prompt = cp437_to_utf8(item.prompt);
    // A prompt that has to be cut keeps room for one character even if the count alone fills the
    // share. It is padded as UTF-8 because for_terminal runs on it below.
    if (width_of(prompt) + count.size() > share)
      prompt = padded(prompt, share > count.size() + 1 ? share - count.size() : 1, true);
    cell += (cell.empty() ? "" : ", ") + for_terminal(prompt, utf8) + count;
  }
  return cell;
}

void print_items_json(std::ostream& out, const ItemProgress& items) {
  // Opens with a comma because it continues the object that print_progress_json leaves open after
  // skipped_lines.
  out << ",\n  \"answers\": {\"recorded\": " << items.answers
      << ", \"skipped_lines\": " << items.skipped_lines
      << ", \"to_items_gone\": " << items.gone_answers << ", \"due\": " << items.due
      << "},\n  \"item_units\": [";
  for (std::size_t k = 0; k < items.units.size(); ++k) {
    const UnitItemProgress& unit = items.units[k];
    out << (k ? ",\n    " : "\n    ") << "{\"unit\": " << json_text(cp437_to_utf8(unit.unit_text))
        << ", \"answered\": " << unit.answered << ", \"due\": " << unit.due
        << ", \"known\": " << unit.known << ", \"most_missed\": [";
    for (std::size_t m = 0; m < unit.most_missed.size(); ++m)
      out << (m ? ", " : "")
          << "{\"prompt\": " << json_text(cp437_to_utf8(unit.most_missed[m].prompt))
          << ", \"misses\": " << unit.most_missed[m].misses << "}";
    out << "]}";
  }
  out << (items.units.empty() ? "],\n" : "\n  ],\n") << "  \"items\": [";
  for (std::size_t k = 0; k < items.items.size(); ++k) {
    const TrackedItem& item = *items.items[k];
    const ItemSchedule& schedule = item.answered->schedule;
    out << (k ? ",\n    " : "\n    ")
        << "{\"english\": " << json_text(cp437_to_utf8(item.answered->english))
        << ", \"spanish\": " << json_text(cp437_to_utf8(item.answered->spanish))
        << ", \"unit\": " << json_text(cp437_to_utf8(item.home_unit)) << ", \"state\": \""
        << state_name(schedule.state()) << "\", \"due\": \"" << date_of_day(schedule.due_day)
        << "\", \"answers\": " << schedule.answers << ", \"misses\": " << schedule.misses
        << ", \"run\": " << schedule.run << "}";
  }
  out << (items.items.empty() ? "]" : "\n  ]");
}

void print_items(std::ostream& out, const ProgressReport& report, const TextStyle& style) {
  const ItemProgress& items = report.items;
  std::size_t unit_width = 4;
  for (const UnitItemProgress& unit : items.units)
    unit_width = std::max(unit_width, unit.unit_text.size());
  const std::string heading =
      padded("Unit", unit_width, false) + "  Answered  Due  Known  Missed most often";
  // The heading is ASCII, so its size is its width. With unit_width 4 the last column starts after
  // 28 characters and gets 80 - 28 = 52; it never gets less than 20, even if lines then run past
  // the screen width.
  const std::size_t before_missed = heading.size() - std::string_view("Missed most often").size();
  const std::size_t missed_width =
      before_missed + 20 < screen_width ? screen_width - before_missed : 20;
  out << '\n' << coloured("Items answered", "1", style) << '\n';
  if (!items.units.empty()) out << coloured(heading, "1", style) << '\n';
  for (const UnitItemProgress& unit : items.units)
    out << padded(cp437_to_utf8(unit.unit_text), unit_width, style.utf8) << "  "
        << right_aligned(unit.answered, 8) << "  " << right_aligned(unit.due, 3) << "  "
        << right_aligned(unit.known, 5) << "  "
        << missed_cell(unit.most_missed, missed_width, style.utf8) << '\n';
  // With a review unit named, the hint adds --force, since write_review refuses to replace an
  // existing file without it.
  if (items.due > 0)
    out << '\n'
        << plural(items.due, "item is", "items are") << " due: zav-units review"
        << (items.review_unit.empty() ? "" : " " + items.review_unit + " --force")
        << " writes them as a unit to drill\n";
  out << '\n'
      << "Answers: " << items.answers << " recorded, "
      << plural(items.skipped_lines, "unreadable line", "unreadable lines") << " skipped, "
      << items.gone_answers << " to items no unit holds any longer\n";
}

}  // namespace

// Copies the drilled units in the order sort_by_unit_number gives. It does not fill report.items;
// that is left to the caller.
ProgressReport make_progress_report(const ProgressSummary& summary,
                                    const std::vector<std::string>& present) {
  ProgressReport report;
  std::vector<std::string> drilled;
  for (const auto& [text, unit] : summary.units) drilled.push_back(text);
  sort_by_unit_number(drilled);
  SetListTitles set_lists;
  for (const std::string& text : drilled) {
    report.units.push_back(summary.units.at(text));
    float number = text_to_number(text);
    // Only a whole number from 1 up gets a title looked up: 12 passes, 12.5 does not. The upper
    // bound keeps int(number) within the range of int.
    if (number >= 1 && number == std::trunc(number) && number < 1e9f)
      report.titles[text] = unit_title_here(int(number), set_lists);
  }
  report.next = drill_next(summary, present);
  report.drills = summary.drills;
  report.skipped_lines = summary.skipped_lines;
  return report;
}

std::string score_chart(const std::vector<int>& scores, const TextStyle& style) {
  static const char* const blocks[] = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
  static const char ascii[] = "_.-:=+*#";
  std::string chart;
  for (int score : scores) {
    // Maps scores of 0 to 20 onto the 8 levels, with + 10 to round to the nearest: 15 gives 115 /
    // 20 = 5, 10 gives 80 / 20 = 4, 20 gives 7. The clamp keeps a score outside that range within
    // both arrays.
    int level = std::clamp((score * 7 + 10) / 20, 0, 7);
    std::string mark = style.utf8 ? blocks[level] : std::string(1, ascii[level]);
    chart += coloured(mark, score_colour(score), style);
  }
  return chart;
}

void print_progress_table(std::ostream& out, const ProgressReport& report, const TextStyle& style) {
  if (report.units.empty())
    out << "No drills recorded yet.\n";
  else
    print_units(out, report, style);
  out << '\n' << coloured("What to drill next", "1", style) << '\n';
  std::vector<std::string> longest_ago;
  for (const std::string& text : report.next.longest_ago) {
    if (longest_ago.size() == longest_ago_shown) break;
    // The search has to succeed, as its result is used unchecked: a text in longest_ago must be
    // one of report.units. make_progress_report takes both from the same summary.
    auto unit = std::find_if(report.units.begin(), report.units.end(),
                             [&](const UnitProgress& u) { return u.unit_text == text; });
    longest_ago.push_back(cp437_to_utf8(text) + " (" + unit->last_when.substr(0, 10) + ")");
  }
  std::vector<std::string> never_drilled;
  for (const std::string& text : report.next.never_drilled)
    never_drilled.push_back(cp437_to_utf8(text));
  out << "  never drilled: "
      << (never_drilled.empty() ? "none" : comma_list(never_drilled, style.utf8)) << '\n';
  out << "  longest ago:   " << (longest_ago.empty() ? "none" : comma_list(longest_ago, style.utf8))
      << '\n';
  out << '\n'
      << "Total: " << report.drills << (report.drills == 1 ? " drill" : " drills") << " of "
      << report.units.size() << (report.units.size() == 1 ? " unit" : " units") << ", "
      << report.next.never_drilled.size() << " never drilled, " << report.skipped_lines
      << " unreadable " << (report.skipped_lines == 1 ? "line" : "lines") << " skipped\n";
  if (report.items.recorded) print_items(out, report, style);
}

// Gives last_when and longest_ago in full, where the table shortens both. Each separator is
// written before an element, so none trails the last.
void print_progress_json(std::ostream& out, const ProgressReport& report) {
  out << "{\n  \"units\": [";
  for (std::size_t k = 0; k < report.units.size(); ++k) {
    const UnitProgress& unit = report.units[k];
    out << (k ? ",\n    " : "\n    ") << "{\"unit\": " << json_text(cp437_to_utf8(unit.unit_text))
        << ", \"title\": " << json_text(title_of(report, unit.unit_text))
        << ", \"drills\": " << unit.drills << ", \"last_score\": " << unit.last_score
        << ", \"best_score\": " << unit.best_score
        << ", \"last_drilled\": " << json_text(unit.last_when) << ", \"last_scores\": [";
    for (std::size_t s = 0; s < unit.last_scores.size(); ++s)
      out << (s ? ", " : "") << unit.last_scores[s];
    out << "]}";
  }
  out << (report.units.empty() ? "],\n" : "\n  ],\n");
  out << "  \"never_drilled\": " << json_units(report.next.never_drilled) << ",\n"
      << "  \"longest_ago\": " << json_units(report.next.longest_ago) << ",\n"
      << "  \"drills\": " << report.drills << ",\n"
      << "  \"skipped_lines\": " << report.skipped_lines;
  if (report.items.recorded) print_items_json(out, report.items);
  out << "\n}\n";
}
