#pragma once
// Files of records that are appended and never rewritten (ZAV.LOG, ANSWERS.LOG).
#include <cstddef>
#include <string>
#include <string_view>

// Appends lines (each ending in LF) to the named file in one write, then flushes it to
// disk; appenders take turns, and a piece of a line a killed appender left at the end
// (no longer than longest_line) is cut off first. A write cut short by a full disk is
// taken back. A file that is not a regular file (a FIFO, a directory, a symbolic link)
// is refused without blocking. Returns false on any failure; raises nothing.
bool append_lines(const std::string& name, std::string_view lines, std::size_t longest_line);
