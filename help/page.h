#pragma once
// The help screens: constant rows printed top to bottom after a clear.
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/text.h"

// A row's text starts at its column; the blanks before it are printed too.
struct PageRow {
  int column;
  std::string_view text;  // UTF-8
};

constexpr PageRow blank_row{1, ""};

// Leading blanks up to column, then the text in code page 437.
inline std::string from_column(int column, std::string_view text) {
  return std::string(column - 1, ' ') + utf8_to_cp437(text);
}

inline void show_page(Console& con, std::span<const PageRow> rows) {
  clear_screen(con);
  for (const PageRow& row : rows) print_text(con, from_column(row.column, row.text), true);
}
