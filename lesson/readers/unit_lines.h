#pragma once
// The lines of a lesson file as the drill reads them: a line ends at a carriage return,
// and a line feed right after it belongs to that end; the last line may lack its end.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct UnitLine {
  std::string text;
  std::string_view end;  // "\r\n", "\r" or nothing
};

// Splits bytes as they come, so a file need not be held whole. With limits, a line past
// the most lines or one longer than the longest fails at once, so nothing after it is
// read or held.
class UnitLineSplitter {
 public:
  static constexpr std::size_t unlimited = std::size_t(-1);
  explicit UnitLineSplitter(std::size_t most_lines = unlimited,
                            std::size_t longest_line = unlimited)
      : most_lines_(most_lines), longest_line_(longest_line) {}

  void take(std::string_view bytes);
  // The lines, at the end of the bytes.
  std::vector<UnitLine> lines();

 private:
  void end_line();

  std::size_t most_lines_, longest_line_;
  std::vector<UnitLine> lines_;
  std::string line_;
  bool in_line_ = false;       // line_ has begun and not yet ended
  bool after_return_ = false;  // a line feed next still belongs to the last line end
};

// All the lines of bytes held whole.
std::vector<UnitLine> unit_lines(std::string_view bytes);

// Whether a line feed stands without the carriage return before it: the drill reads
// such lines as one.
bool has_lf_alone(std::string_view bytes);
