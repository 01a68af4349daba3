/*
 * Turns screen rows into text that tests can compare and print, and gives them raw access to files
 * and a count of open descriptors. Rows pass through row_text and lose their trailing blanks, utf8
 * makes them readable, and same_rows reports where two lists part.
 */
#include "tests/support/checks.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <utility>

std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string shown_row(const Screen& screen, int row) {
  return without_trailing_blanks(row_text(screen, row));
}

std::string utf8(const std::string& text) {
  // Maps code page 437 bytes to UTF-8 text: byte 130 becomes the two bytes of "é". A byte without
  // an entry, such as plain ASCII, is copied as it is.
  static const std::pair<unsigned char, const char*> letters[] = {
      {129, "ü"}, {130, "é"}, {160, "á"}, {161, "í"}, {162, "ó"},
      {163, "ú"}, {164, "ñ"}, {165, "Ñ"}, {168, "¿"}, {173, "¡"}};
  std::string out;
  // The loop variable must be unsigned: as a signed char, byte 130 would be -126 and match no
  // entry.
  for (unsigned char ch : text) {
    const char* found = nullptr;
    for (auto& [code, letter] : letters)
      if (code == ch) found = letter;
    if (found)
      out += found;
    else
      out += char(ch);
  }
  return out;
}

std::vector<std::string> rows_of(int first, int last, const std::function<std::string(int)>& row) {
  std::vector<std::string> rows;
  // Both ends are included, so 3 to 5 gives three rows; a last below first gives none.
  for (int r = first; r <= last; ++r) rows.push_back(row(r));
  return rows;
}

namespace {

void list_rows(std::ostream& out, const char* heading, const std::vector<std::string>& rows,
               int first_row) {
  out << heading << ":\n";
  // The bars around each row make blanks at its ends visible, and the width of 2 keeps one- and
  // two-digit row numbers aligned.
  for (std::size_t i = 0; i < rows.size(); ++i)
    out << "  " << std::setw(2) << first_row + int(i) << " |" << rows[i] << "|\n";
}

}  // namespace

::testing::AssertionResult same_rows(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual, int first_row) {
  if (expected == actual) return ::testing::AssertionSuccess();
  std::size_t differ = 0;
  // Stops at the first unequal pair or at the end of the shorter list. With {a, b} expected, {a}
  // shown and first_row 1, differ ends at 1, so row 2 is named and its actual text reads "(no such
  // row)".
  while (differ < expected.size() && differ < actual.size() && expected[differ] == actual[differ])
    ++differ;
  const auto text = [](const std::vector<std::string>& rows, std::size_t i) {
    return i < rows.size() ? "|" + rows[i] + "|" : std::string("(no such row)");
  };
  std::ostringstream out;
  out << "first differing row " << first_row + int(differ) << ":\n  expected "
      << text(expected, differ) << "\n  actual   " << text(actual, differ) << "\n";
  list_rows(out, "expected", expected, first_row);
  list_rows(out, "actual", actual, first_row);
  return ::testing::AssertionFailure() << out.str();
}

// A file that cannot be opened gives an empty string, the same as an empty file; use file_exists
// to tell them apart.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the function returns. Earlier content is replaced.
  std::ofstream(path, std::ios::binary) << bytes;
}

int open_descriptor_count() {
  int count = 0;
  // The iteration holds a descriptor of its own, which is counted too; it adds the same to each
  // call, so compare two counts instead of reading one alone.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}
