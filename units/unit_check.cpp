/*
 * Builds the report on one unit file: what the drill makes of its bytes, as findings that are
 * problems or notes. check_unit sets the number and line count first, since later checks use them,
 * then looks at the raw text and only then parses. A unit that fails to parse keeps the findings
 * on its text and gets the cause added; one that parses goes on to its layout, its answers and its
 * rotation. check_unit_file reads the bytes and turns a failed read into a report too.
 */
#include "units/unit_check.h"

#include "console/echo.h"
#include "console/failure.h"
#include "console/files.h"
#include "console/number.h"
#include "lesson/readers/matching.h"
#include "lesson/readers/unit_file.h"
#include "lesson/readers/unit_lines.h"
#include "units/answers.h"
#include "units/cp437_text.h"
#include "units/failure_text.h"
#include "units/source_text.h"

namespace {

// "1 line", "2 lines".
std::string counted(int count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The line of the first UTF-8 sequence of two or more bytes, 0 when there is none.
int first_utf8_line(std::string_view bytes, std::string& sequence) {
  int line = 1;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Lines are counted at CR, as the drill ends them: after "a\r\n" the count is 2.
    if (bytes[at] == '\r') ++line;
    if (static_cast<unsigned char>(bytes[at]) < 0x80) continue;  // ASCII: no sequence
    const std::size_t length = utf8_length_at(bytes, at);
    // A high byte that starts no valid sequence gives 0 and the search moves on one byte; accented
    // letters in code page 437 are such high bytes.
    if (length < 2) continue;
    sequence = std::string(bytes.substr(at, length));
    return line;
  }
  return 0;
}

void text_findings(std::string_view bytes, UnitReport& report) {
  auto problem = [&report](std::string text) {
    report.findings.push_back({true, std::move(text)});
  };
  if (bytes.starts_with(byte_order_mark))
    problem("it begins with a UTF-8 byte-order mark, which the drill shows as \"" +
            cp437_to_utf8(byte_order_mark) +
            "\" before item 1; remove it, or write the items as text for zav-units import");
  std::string sequence;
  const std::size_t after_mark = bytes.starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
  if (const int line = first_utf8_line(bytes.substr(after_mark), sequence); line > 0)
    problem("it holds UTF-8 text (line " + std::to_string(line) + "), which the drill shows as \"" +
            cp437_to_utf8(sequence) +
            "\" and no typed answer can match; save it in code page 437, or write the items as "
            "text for zav-units import");
  if (has_lf_alone(bytes))
    problem("its lines end in LF alone, and the drill ends a line only at CR: it reads " +
            counted(report.line_count, "line") + "; save it with CR LF line ends");
}

void layout_findings(UnitReport& report) {
  auto add = [&report](bool problem, std::string text) {
    report.findings.push_back({problem, std::move(text)});
  };
  // The layout read follows from the line count, the layout written from the unit number. Where
  // the two disagree, the first rewrite changes the file's form: phonetic lines are lost (a
  // problem) or empty ones appear (a note).
  const bool numbered_three = written_with_three_lines(report.unit_number);
  const bool three = read_as_three_lines(report.line_count);
  if (three && !numbered_three)
    add(true,
        "it has three lines per item but units above 100 are written with two: the rewrite "
        "after the first drill drops its phonetic lines for good");
  if (!three && numbered_three)
    add(false,
        "it has two lines per item and units up to 100 are written with three: the rewrite "
        "after the first drill adds an empty phonetic line to every item");
  if (!three && report.line_count > 2 * items_per_unit)
    add(true, "lines " + std::to_string(2 * items_per_unit + 1) + " to " +
                  std::to_string(report.line_count) +
                  " are never read: two-line units end after line 40");
  if (report.items < items_per_unit)
    add(true, "it holds " + counted(report.items, "item") +
                  "; the drill asks 20, the missing ones empty, and its rewrite puts the "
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
      // The note is stripped before the test, so its characters cannot make an answer untypeable;
      // the message still shows the line whole.
      const auto why = why_untypeable(strip_note(*answer.line));
      if (!why) continue;
      report.findings.push_back({true, "item " + std::to_string(k + 1) + ", " + answer.what +
                                           " \"" + echoed(cp437_to_utf8(*answer.line)) +
                                           "\" can never be typed: " + *why});
    }
  }
}

}  // namespace

int UnitReport::problems() const {
  int count = 0;
  for (const Finding& finding : findings) count += finding.problem;
  return count;
}

std::string UnitReport::layout() const {
  if (!loads) return "does not load";
  return read_as_three_lines(line_count) ? "three lines" : "two lines";
}

UnitReport check_unit(const std::string& unit_text, std::string_view bytes) {
  UnitReport report;
  report.unit_text = unit_text;
  report.unit_number = text_to_number(unit_text);
  // Counted apart from the parse, so that a unit that does not load still has a line count for the
  // messages.
  report.line_count = int(unit_lines(bytes).size());
  if (report.unit_number < 1)
    report.findings.push_back(
        {true, "the unit prompt takes only numbers from 1 up, so no drill reaches it"});
  text_findings(bytes, report);
  UnitFile unit;
  try {
    unit = parse_unit_file(bytes);
  } catch (const Failure& failure) {
    // The cause is worked out from the error number and the bytes: a subscript error means too
    // many lines when the count is over 60 and an overlong line otherwise; another error means an
    // empty file or one that stops inside an item. With a subscript error, 61 lines give the first
    // text and 60 the second.
    std::string why =
        failure.number == error::subscript_out_of_range
            ? (report.line_count > 60
                   ? "it has more than the 60 lines the drill reads"
                   : "a line is over the " + std::to_string(most_unit_line_bytes >> 20) +
                         " MiB any real line stays under")
        : bytes.empty() ? "it is empty"
                        : "it ends inside an item (" + counted(report.line_count, "line") +
                              ": 40 or 60 are a whole unit)";
    report.findings.push_back({true, "loading it fails with \"Error type= " +
                                         std::to_string(failure.number) + "\": " + why});
    return report;
  }
  report.loads = true;
  report.items = int(unit.items.size());
  layout_findings(report);
  answer_findings(unit, report);
  if (never_rotated(report.unit_number))
    report.findings.push_back({false,
                               "its number is a multiple of 20, so the drill never rewrites it: "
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

// Expects a report whose loads is true: otherwise layout() puts "does not load" in the middle of
// the sentence.
std::string what_the_drill_does(const UnitReport& report) {
  std::string text = std::to_string(report.items) + " items of " + report.layout();
  text += read_as_three_lines(report.line_count) ? " (English, Spanish, phonetic)"
                                                 : " (English, Spanish)";
  text += never_rotated(report.unit_number) ? "; never rewritten"
                                            : "; after each drill its halves change places";
  return text;
}

UnitReport check_unit_file(const std::string& file_name, const std::string& unit_text) {
  try {
    // check_unit handles a parser Failure itself; the catch below is there for the read, whose
    // error number becomes the one finding.
    return check_unit(unit_text, read_whole_file(file_name, most_unit_file_bytes));
  } catch (const Failure& failure) {
    return unreadable_unit(unit_text, failure.number);
  }
}
