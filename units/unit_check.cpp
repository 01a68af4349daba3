#include "units/unit_check.h"

#include <cmath>

#include "console/failure.h"
#include "console/number.h"
#include "lesson/matching.h"
#include "lesson/unit_file.h"
#include "units/answers.h"
#include "units/cp437_text.h"
#include "units/failure_text.h"

namespace {

constexpr int three_line_above = 55;
constexpr int three_lines_up_to_unit = 100;
constexpr int full_unit = 20;

bool multiple_of_20(float unit_number) {
  const float twentieths = unit_number / 20.0f;
  return twentieths == std::trunc(twentieths);
}

// The line of the first UTF-8 sequence of two or more bytes, 0 when there is none.
int first_utf8_line(std::string_view bytes, std::string& sequence) {
  int line = 1;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead == '\r') ++line;
    const int more = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2
                     : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
    if (more == 0 || at + more >= bytes.size()) continue;
    bool whole = true;
    for (int k = 1; k <= more; ++k)
      whole = whole && (static_cast<unsigned char>(bytes[at + k]) & 0xC0) == 0x80;
    if (!whole) continue;
    sequence = std::string(bytes.substr(at, more + 1));
    return line;
  }
  return 0;
}

bool lf_alone(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at)
    if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r')) return true;
  return false;
}

void text_findings(std::string_view bytes, UnitReport& report) {
  auto problem = [&report](std::string text) { report.findings.push_back({true, std::move(text)}); };
  if (bytes.starts_with("\xEF\xBB\xBF"))
    problem("it begins with a UTF-8 byte-order mark, which the drill shows as \"" +
            cp437_to_utf8("\xEF\xBB\xBF") + "\" before item 1; import the file instead");
  std::string sequence;
  const std::size_t after_mark = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (const int line = first_utf8_line(bytes.substr(after_mark), sequence); line > 0)
    problem("it holds UTF-8 text (line " + std::to_string(line) + "), which the drill shows as \"" +
            cp437_to_utf8(sequence) + "\" and no typed answer can match; import the file instead");
  if (lf_alone(bytes))
    problem("its lines end in LF alone, and the drill ends a line only at CR: it reads " +
            std::to_string(report.line_count) + (report.line_count == 1 ? " line" : " lines") +
            "; import the file instead");
}

void layout_findings(UnitReport& report) {
  auto add = [&report](bool problem, std::string text) { report.findings.push_back({problem, std::move(text)}); };
  const bool numbered_three = report.unit_number <= three_lines_up_to_unit;
  const bool three = report.line_count > three_line_above;
  if (three && !numbered_three)
    add(true, "it has three lines per item but units above 100 are written with two: the rewrite "
              "after the first drill drops its phonetic lines for good");
  if (!three && numbered_three)
    add(false, "it has two lines per item and units up to 100 are written with three: the rewrite "
               "after the first drill adds an empty phonetic line to every item");
  if (!three && report.line_count > 2 * full_unit)
    add(true, "lines " + std::to_string(2 * full_unit + 1) + " to " + std::to_string(report.line_count) +
                  " are never read: two-line units end after line 40");
  if (report.items < full_unit)
    add(true, "it holds " + std::to_string(report.items) +
                  " items; the drill asks 20, the missing ones empty, and its rewrite puts the "
                  "empty items first, so the next drill starts with them");
}

void answer_findings(const UnitFile& unit, UnitReport& report) {
  for (std::size_t k = 0; k < unit.items.size(); ++k) {
    const Item& item = unit.items[k];
    const struct {
      const std::string* line;
      const char* what;
    } answers[] = {{&item.spanish, "Spanish answer (English to Spanish)"},
                   {&item.english, "English answer (Spanish to English)"}};
    for (const auto& answer : answers) {
      const auto why = why_untypeable(strip_note(*answer.line));
      if (!why) continue;
      report.findings.push_back({true, "item " + std::to_string(k + 1) + ", " + answer.what + " \"" +
                                           cp437_to_utf8(*answer.line) + "\" can never be typed: " + *why});
    }
  }
}

// Counts lines by the reader's rule, for the findings of a file it refuses.
int lines_by_reader(std::string_view bytes) {
  int count = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    ++count;
    const std::size_t end = bytes.find('\r', at);
    if (end == std::string_view::npos) break;
    at = end + 1;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return count;
}

}  // namespace

int UnitReport::problems() const {
  int count = 0;
  for (const Finding& finding : findings) count += finding.problem;
  return count;
}

std::string UnitReport::layout() const {
  if (!loads) return "does not load";
  return line_count > three_line_above ? "three lines" : "two lines";
}

UnitReport check_unit(const std::string& unit_text, std::string_view bytes) {
  UnitReport report;
  report.unit_text = unit_text;
  report.unit_number = text_to_number(unit_text);
  report.line_count = lines_by_reader(bytes);
  if (report.unit_number < 1)
    report.findings.push_back({true, "the unit prompt takes only numbers from 1 up, so no drill reaches it"});
  text_findings(bytes, report);
  UnitFile unit;
  try {
    unit = parse_unit_file(bytes);
  } catch (const Failure& failure) {
    std::string why = failure.number == error::subscript_out_of_range
                          ? "it has more than the 60 lines the drill reads"
                      : bytes.empty() ? "it is empty"
                                      : "it ends inside an item (" + std::to_string(report.line_count) +
                                            " lines: 40 or 60 are a whole unit)";
    report.findings.push_back({true, "loading it fails with \"Error type= " +
                                         std::to_string(failure.number) + "\": " + why});
    return report;
  }
  report.loads = true;
  report.items = int(unit.items.size());
  layout_findings(report);
  answer_findings(unit, report);
  if (multiple_of_20(report.unit_number))
    report.findings.push_back({false, "its number is a multiple of 20, so the drill never rewrites it: "
                                      "every drill starts with the same item"});
  return report;
}

UnitReport unreadable_unit(const std::string& unit_text, int error_number) {
  UnitReport report;
  report.unit_text = unit_text;
  report.unit_number = text_to_number(unit_text);
  report.findings.push_back({true, failure_text(error_number)});
  return report;
}

std::string what_the_drill_does(const UnitReport& report) {
  std::string text = std::to_string(report.items) + " items of " + report.layout();
  text += report.line_count > three_line_above ? " (English, Spanish, phonetic)" : " (English, Spanish)";
  text += multiple_of_20(report.unit_number) ? "; never rewritten"
                                            : "; after each drill its halves change places";
  return text;
}
