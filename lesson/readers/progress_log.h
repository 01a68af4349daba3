#pragma once
// ZAV.LOG: one line for every finished drill, appended and never rewritten.
//
// A line is five fields separated by one blank, ending in CR LF:
//   2026-03-14T09:26:53+01:00 en-es 17 2 301
// the local date and time with its offset from UTC, the direction (en-es or es-en),
// the score out of 20, the number of help screens opened, and the unit text exactly
// as typed. The unit text comes last and runs to the line end, so it may hold blanks
// (or be empty: UNIT.DAT is the unit of an empty entry).
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* progress_log_name = "ZAV.LOG";
// Longer than any line the drill writes here.
inline constexpr std::size_t most_progress_line_bytes = 4096;

struct ProgressEntry {
  std::string when;  // local ISO 8601 date and time with offset
  bool spanish_to_english = false;
  int score = 0;         // 0 to 20
  int help_screens = 0;  // rules screen and phonetic guide, each opening counted
  std::string unit_text;

  std::string_view date() const { return std::string_view(when).substr(0, 10); }
};

// YYYY-MM-DDTHH:MM:SS+HH:MM, each field in its range.
bool is_log_timestamp(std::string_view);
// The local date and time of moment t, as written in the log.
std::string local_timestamp(std::time_t t);

// The line for one entry, CR LF included.
std::string progress_line(const ProgressEntry&);
// One line without its line end (a trailing CR is allowed); nothing when it is not a
// line this format writes.
std::optional<ProgressEntry> parse_progress_line(std::string_view line);

// Appends the line to the named file in one write, then flushes it to disk; appenders
// take turns, and a piece of a line a killed appender left at the end is cut off
// first. A file that is not a regular file (a FIFO, a directory, a symbolic link) is
// refused without blocking. Returns false on any failure; raises nothing.
bool append_progress_line(const std::string& name, std::string_view line);
