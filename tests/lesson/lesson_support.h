#pragma once
// Unit files and set lists for the lesson tests.
#include <string>
#include <vector>

#include "tests/support/checks.h"

namespace lesson_test {

// "line 1" to "line n".
inline std::vector<std::string> numbered_lines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// Items "English k", "Spanish k" and, for three-line units, "phon k".
inline std::vector<std::string> unit_lines(int items, bool three_lines) {
  std::vector<std::string> lines;
  for (int k = 1; k <= items; ++k) {
    lines.push_back("English " + std::to_string(k));
    lines.push_back("Spanish " + std::to_string(k));
    if (three_lines) lines.push_back("phon " + std::to_string(k));
  }
  return lines;
}

inline std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Lines from..to (counted from 1) of a list.
inline std::vector<std::string> slice(const std::vector<std::string>& lines, int from, int to) {
  return {lines.begin() + (from - 1), lines.begin() + to};
}

inline std::vector<std::string> joined(std::vector<std::string> a,
                                       const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using ::error_of;

// Keys that pass items without answering them: an empty answer, then Enter at the prompt.
inline std::string unanswered(int items) {
  std::string keys;
  for (int i = 0; i < items; ++i) keys += "\n\n";
  return keys;
}

}  // namespace lesson_test
