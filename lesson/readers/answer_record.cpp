/*
 * Writes one answer as a line of tab-separated fields and reads such a line back. The writer
 * escapes control bytes and backslashes in the three free texts, so the reader can split at tabs
 * first and unescape afterwards. Both sides share the predicate escaped, which lets the reader
 * refuse any text the writer would have spelled differently.
 */
#include "lesson/readers/answer_record.h"

#include <algorithm>
#include <array>

#include "lesson/readers/progress_log.h"

namespace {

constexpr std::string_view english_first = "en-es";
constexpr std::string_view spanish_first = "es-en";
constexpr std::string_view right_mark = "right";
constexpr std::string_view wrong_mark = "wrong";
constexpr char hex_digits[] = "0123456789ABCDEF";

bool escaped(unsigned char byte) { return byte < 32 || byte == 127 || byte == '\\'; }

void append_escaped(std::string& line, std::string_view text) {
  // The byte must be unsigned: as a negative char, é (130 in code page 437) would count as below
  // 32 and be escaped.
  for (unsigned char byte : text) {
    if (!escaped(byte)) {
      line += char(byte);
      continue;
    }
    line += '\\';
    // A backslash is 92, or 5 * 16 + 12, so the digits are 5 and C.
    line += hex_digits[byte >> 4];
    line += hex_digits[byte & 15];
  }
}

int hex_value(char digit) {
  // Stops at 16 to leave out the terminating zero of hex_digits; lower-case digits give -1.
  for (int k = 0; k < 16; ++k)
    if (hex_digits[k] == digit) return k;
  return -1;
}

// The text an escaped field stands for; nothing for a byte the writer would have
// escaped, or an escape it would not have written. Runs without an escape are copied
// whole: the log is read a million lines at a time.
std::optional<std::string> unescaped(std::string_view field) {
  std::string text;
  while (!field.empty()) {
    const std::size_t run = std::min(field.find('\\'), field.size());
    bool refused = false;  // one pass without a branch per byte
    for (std::size_t k = 0; k < run; ++k) refused |= escaped(static_cast<unsigned char>(field[k]));
    if (refused) return std::nullopt;
    text.append(field.substr(0, run));
    field.remove_prefix(run);
    if (field.empty()) break;
    if (field.size() < 3) return std::nullopt;
    const int high = hex_value(field[1]), low = hex_value(field[2]);
    // "\41" is refused, because the writer leaves the letter A as it is.
    if (high < 0 || low < 0 || !escaped(static_cast<unsigned char>(high * 16 + low)))
      return std::nullopt;
    text += char(high * 16 + low);
    field.remove_prefix(3);
  }
  return text;
}

}  // namespace

std::string answer_record_line(const AnswerRecord& record) {
  std::string line = record.when;
  line += '\t';
  line += record.spanish_to_english ? spanish_first : english_first;
  line += '\t';
  line += record.right ? right_mark : wrong_mark;
  line += '\t';
  append_escaped(line, record.unit_text);
  line += '\t';
  append_escaped(line, record.english);
  line += '\t';
  append_escaped(line, record.spanish);
  line += "\r\n";
  // The size includes CR LF. The empty result adds nothing when note_answer appends it.
  if (line.size() > most_answer_line_bytes) return {};
  return line;
}

std::optional<AnswerRecord> parse_answer_record_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::array<std::string_view, 6> fields;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    std::size_t tab = line.find('\t');
    // A tab must follow each of the first five fields and none the sixth, so a line with too few
    // or too many fields is refused.
    if ((tab == std::string_view::npos) != (k + 1 == fields.size())) return std::nullopt;
    fields[k] = line.substr(0, tab);
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  }
  // These are views into the caller's line; the record below takes its own copies.
  const auto& [when, direction, mark, unit, english, spanish] = fields;
  if (!is_log_timestamp(when) || (direction != english_first && direction != spanish_first) ||
      (mark != right_mark && mark != wrong_mark))
    return std::nullopt;
  std::optional<std::string> unit_text = unescaped(unit), english_line = unescaped(english),
                             spanish_line = unescaped(spanish);
  if (!unit_text || !english_line || !spanish_line) return std::nullopt;
  AnswerRecord record;
  record.when = when;
  record.spanish_to_english = direction == spanish_first;
  record.right = mark == right_mark;
  record.unit_text = std::move(*unit_text);
  record.english = std::move(*english_line);
  record.spanish = std::move(*spanish_line);
  return record;
}
