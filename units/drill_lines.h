#pragma once
// The lines of a lesson file as the drill's readers end them: at a carriage return,
// a line feed right after it belonging to that end; the last line may lack its end.
#include <string_view>
#include <vector>

struct DrillLine {
  std::string_view text;
  std::string_view end;  // "\r\n", "\r" or nothing
};

std::vector<DrillLine> drill_lines(std::string_view bytes);

// Whether a line feed stands without the carriage return before it: the drill reads
// such lines as one.
bool has_lf_alone(std::string_view bytes);
