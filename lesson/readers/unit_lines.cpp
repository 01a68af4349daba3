/*
 * Cuts bytes into lines across any number of calls, carrying the unfinished line and a pending
 * carriage return from one call to the next. The caller feeds the pieces in order and then
 * collects the lines once, which also closes a last line without an end.
 */
#include "lesson/readers/unit_lines.h"

#include "console/failure.h"

void UnitLineSplitter::take(std::string_view bytes) {
  while (!bytes.empty()) {
    // The flag outlives the call, so a carriage return ending one piece still joins a line feed
    // starting the next.
    if (after_return_) {
      after_return_ = false;
      if (bytes.front() == '\n') {
        lines_.back().end = "\r\n";
        bytes.remove_prefix(1);
        continue;
      }
    }
    if (!in_line_) {
      // Checked only when another byte arrives, so a file of exactly the most lines passes.
      if (lines_.size() == most_lines_) throw Failure{error::subscript_out_of_range};
      in_line_ = true;
    }
    std::size_t end = bytes.find('\r');
    std::string_view piece = bytes.substr(0, end);
    if (line_.size() + piece.size() > longest_line_) throw Failure{error::subscript_out_of_range};
    line_ += piece;
    if (end == std::string_view::npos) return;
    end_line();
    lines_.back().end = "\r";
    bytes.remove_prefix(end + 1);
    after_return_ = true;
  }
}

std::vector<UnitLine> UnitLineSplitter::lines() {
  if (in_line_) end_line();
  return std::move(lines_);
}

void UnitLineSplitter::end_line() {
  line_.shrink_to_fit();  // grown by doubling: keep only what it holds
  lines_.push_back({std::move(line_), {}});
  line_.clear();
  in_line_ = false;
}

std::vector<UnitLine> unit_lines(std::string_view bytes) {
  UnitLineSplitter splitter;
  splitter.take(bytes);
  return splitter.lines();
}

bool has_lf_alone(std::string_view bytes) {
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
       at = bytes.find('\n', at + 1))
    if (at == 0 || bytes[at - 1] != '\r') return true;
  return false;
}
