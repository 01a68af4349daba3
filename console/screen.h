#pragma once
// The console as a plain value: 25 rows of code page 437 cells, a cursor, the
// width and the colours in force. No I/O happens here.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr int screen_rows = 25;
constexpr int max_columns = 80;

struct Cell {
  unsigned char ch = ' ';
  std::uint8_t fore = 7;
  std::uint8_t back = 0;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  std::array<std::array<Cell, max_columns>, screen_rows> cells{};  // [row-1][column-1]
  int width = 80;
  int row = 1;  // cursor, counted from 1
  int column = 1;
  bool past_last = false;  // a character landed in the last column; the cursor waits there
  int fore = 7;            // colours in force
  int back = 0;
  long scrolls = 0;  // how often rows 1 to 24 scrolled; lets an entry follow its echo
  bool operator==(const Screen&) const = default;
};

const Cell& cell_at(const Screen&, int row, int column);
// The text of one row as shown, width characters, blanks included.
std::string row_text(const Screen&, int row);

// The grid operations; the console procedures of console.h are built on them.
void screen_clear(Screen&);
void screen_place(Screen&, int row, int column);  // error 5 outside the grid
void screen_set_width(Screen&, int width);        // error 5 unless 40 or 80
void screen_put_char(Screen&, unsigned char ch);  // write at the cursor, wrapping
void screen_new_line(Screen&);                    // to column 1 of the next row, scrolling
void screen_print(Screen&, std::string_view text, bool end_line);  // the fit rule, then the text
void screen_erase_back(Screen&, int row, int column);  // blank one cell and put the cursor there
