#pragma once
// The drill's appended logs, read line by line without ever holding more than a line.
#include <functional>
#include <istream>
#include <string>
#include <string_view>

// Calls each(line, whole) for every line ending in LF (or at the end of the stream);
// whole is false for a line longer than longest_line, which is not kept whole.
template <class Each>
void for_each_line(std::istream& in, std::size_t longest_line, Each each) {
  std::string line;
  bool too_long = false;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    std::string_view chunk(buffer, std::size_t(in.gcount()));
    while (!chunk.empty()) {
      std::size_t end = chunk.find('\n');
      std::string_view piece = chunk.substr(0, end);
      if (line.size() + piece.size() > longest_line)
        too_long = true;
      else
        line += piece;
      if (end == std::string_view::npos) break;
      each(std::string_view(line), !too_long);
      line.clear();
      too_long = false;
      chunk.remove_prefix(end + 1);
    }
  }
  if (!line.empty() || too_long) each(std::string_view(line), !too_long);
}

// Hands the named log of the current directory to read as a stream; a missing log is
// not read and is no problem. Sets problem and returns false when it cannot be read
// (not a regular file, a read error).
bool read_log_file(const char* name, std::string& problem,
                   const std::function<void(std::istream&)>& read);
