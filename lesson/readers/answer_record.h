#pragma once
// ANSWERS.LOG: one line for every item answered in a drill, appended and never
// rewritten, a drill's lines in one write.
//
// A line is six fields separated by a tab, ending in CR LF:
//   2026-12-21T18:09:15+01:00<TAB>en-es<TAB>wrong<TAB>19<TAB>the house<TAB>la casa
// the local date and time with its offset from UTC, the direction, right or wrong, the
// unit text as typed, and the item's English and Spanish lines as they stand in the
// unit file (code page 437, a note included). The two lines are the item: the same
// item in another unit, or moved by rotation, is the same item. In the three texts a
// backslash, a tab and any other control byte are written as a backslash and two
// upper-case hexadecimal digits ("\5C", "\09"), so a line holds no tab or line end of
// its own.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* answer_log_name = "ANSWERS.LOG";
// The reader's bound on a line; an item whose line would be longer is not recorded.
inline constexpr std::size_t most_answer_line_bytes = 16 * 1024;

struct AnswerRecord {
  std::string when;  // local ISO 8601 date and time with offset, as in ZAV.LOG
  bool spanish_to_english = false;
  bool right = false;
  std::string unit_text;
  std::string english;
  std::string spanish;

  std::string_view date() const { return std::string_view(when).substr(0, 10); }
};

// The line for one record, CR LF included; empty when it would be longer than
// most_answer_line_bytes.
std::string answer_record_line(const AnswerRecord&);
// One line without its line end (a trailing CR is allowed); nothing when it is not a
// line this format writes.
std::optional<AnswerRecord> parse_answer_record_line(std::string_view line);
