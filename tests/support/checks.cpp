#include "tests/support/checks.h"

#include <filesystem>
#include <fstream>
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
  static const std::pair<unsigned char, const char*> letters[] = {
      {129, "ü"}, {130, "é"}, {160, "á"}, {161, "í"}, {162, "ó"},
      {163, "ú"}, {164, "ñ"}, {165, "Ñ"}, {168, "¿"}, {173, "¡"}};
  std::string out;
  for (unsigned char ch : text) {
    const char* found = nullptr;
    for (auto& [code, letter] : letters)
      if (code == ch) found = letter;
    if (found) out += found;
    else out += char(ch);
  }
  return out;
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

int open_descriptor_count() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}
