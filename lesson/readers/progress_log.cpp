/*
 * Turns a finished drill into a log line and back, and appends such lines. progress_line and
 * parse_progress_line mirror each other, so a change to the order, separators or ranges of the
 * fields must be made in both. local_timestamp makes the stamp that is_log_timestamp checks when a
 * line is parsed. Parsing yields a whole entry or nothing, never a partly filled one.
 */
#include "lesson/readers/progress_log.h"

#include "lesson/readers/appended_file.h"

namespace {

constexpr std::string_view english_first = "en-es";
constexpr std::string_view spanish_first = "es-en";

// A whole number of at most max_digits digits, nothing else, as the writer writes it.
std::optional<int> whole_number(std::string_view text, std::size_t max_digits) {
  // "0" passes but "07" does not. The callers' limit of 9 digits keeps the value at 999999999 or
  // less, which a 32-bit int holds.
  if (text.empty() || text.size() > max_digits || (text.size() > 1 && text[0] == '0'))
    return std::nullopt;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

// The next field and the blank after it, removed from text; nothing without the blank.
std::optional<std::string_view> take_field(std::string_view& text) {
  // Shortens the caller's view: "17 2 301" gives "17" and leaves "2 301". When no blank is found
  // the view stays as it was.
  std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  std::string_view field = text.substr(0, blank);
  text.remove_prefix(blank + 1);
  return field;
}

// Two digits, leading zero included.
bool digits_in_range(std::string_view text, std::size_t at, int low, int high) {
  char tens = text[at], ones = text[at + 1];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return false;
  int value = (tens - '0') * 10 + (ones - '0');
  return value >= low && value <= high;
}

bool has_control_character(std::string_view text) {
  // Unsigned, so that bytes from 128 up, as in accented letters, are not taken for negative values
  // below 32.
  for (unsigned char ch : text)
    if (ch < 32 || ch == 127) return true;
  return false;
}

}  // namespace

bool is_log_timestamp(std::string_view t) {
  // The length comes first because the tests below index up to position 24.
  if (t.size() != 25) return false;
  if (t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' ||
      (t[19] != '+' && t[19] != '-') || t[22] != ':')
    return false;
  // The year is checked as two pairs of digits. Days are not matched to months, so 02-31 passes,
  // and second 60 allows for a leap second.
  return digits_in_range(t, 0, 0, 99) && digits_in_range(t, 2, 0, 99) &&
         digits_in_range(t, 5, 1, 12) && digits_in_range(t, 8, 1, 31) &&
         digits_in_range(t, 11, 0, 23) && digits_in_range(t, 14, 0, 59) &&
         digits_in_range(t, 17, 0, 60) && digits_in_range(t, 20, 0, 23) &&
         digits_in_range(t, 23, 0, 59);
}

std::string local_timestamp(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string stamp(text, n);
  // Position 19 holds the sign and 20 and 21 the hours, so the colon goes in before the minutes at
  // 22.
  if (stamp.size() == 24) stamp.insert(22, ":");  // +0100 becomes +01:00
  return stamp;
}

// Checks nothing: the caller must keep the score within 0 to 20 and control characters out of the
// unit text, or parse_progress_line refuses the line.
std::string progress_line(const ProgressEntry& entry) {
  std::string line = entry.when;
  line += ' ';
  line += entry.spanish_to_english ? spanish_first : english_first;
  line += ' ' + std::to_string(entry.score) + ' ' + std::to_string(entry.help_screens) + ' ';
  line += entry.unit_text;
  line += "\r\n";
  return line;
}

std::optional<ProgressEntry> parse_progress_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::optional<std::string_view> when = take_field(line), direction = take_field(line),
                                  score_text = take_field(line), help_text = take_field(line);
  // A failed take_field leaves the line unchanged, so the ones after it fail too, and help_text
  // alone shows that all four fields were found.
  if (!help_text || !is_log_timestamp(*when) ||
      (direction != english_first && direction != spanish_first))
    return std::nullopt;
  std::optional<int> score = whole_number(*score_text, 2),
                     help_screens = whole_number(*help_text, 9);
  if (!score || *score > 20 || !help_screens || has_control_character(line)) return std::nullopt;
  ProgressEntry entry;
  entry.when = *when;
  entry.spanish_to_english = direction == spanish_first;
  entry.score = *score;
  entry.help_screens = *help_screens;
  entry.unit_text = line;  // the rest of the line: it may hold blanks, or be empty
  return entry;
}

bool append_progress_line(const std::string& name, std::string_view line) {
  return append_lines(name, line, most_progress_line_bytes);
}
