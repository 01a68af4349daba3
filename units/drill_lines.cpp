/*
 * Splits bytes into lines without copying: the views point into the caller's buffer, which must
 * outlive them. Joining each text and end in order gives the input back.
 */
#include "units/drill_lines.h"

std::vector<DrillLine> drill_lines(std::string_view bytes) {
  std::vector<DrillLine> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\r', at);
    if (end == std::string_view::npos) {
      lines.push_back({bytes.substr(at), {}});
      break;
    }
    std::size_t after = end + 1;
    if (after < bytes.size() && bytes[after] == '\n') ++after;
    lines.push_back({bytes.substr(at, end - at), bytes.substr(end, after - end)});
    // A file ending in a carriage return gets no empty line after it: "a\r\nb\r" gives two lines.
    at = after;
  }
  return lines;
}

bool has_lf_alone(std::string_view bytes) {
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1))
    if (at == 0 || bytes[at - 1] != '\r') return true;
  return false;
}
