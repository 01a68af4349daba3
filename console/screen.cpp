/*
 * Edits a Screen in place: screen_print hands its text to screen_put_char byte by byte, and both
 * use screen_new_line to move down or scroll. A character put in the last column only sets
 * past_last, and the wrap waits for the next one. Placing the cursor anew clears that flag.
 */
#include "console/screen.h"

#include "console/failure.h"

namespace {

void blank_row(Screen& s, int row, int fore, int back) {
  for (Cell& c : s.cells[row - 1]) c = Cell{' ', std::uint8_t(fore), std::uint8_t(back)};
}

// Rows 1 to 24 move up; row 25 never scrolls.
void scroll_up(Screen& s) {
  for (int r = 1; r < 24; ++r) s.cells[r - 1] = s.cells[r];
  blank_row(s, 24, s.fore, s.back);
  ++s.scrolls;
}

}  // namespace

const Cell& cell_at(const Screen& s, int row, int column) { return s.cells[row - 1][column - 1]; }

std::string row_text(const Screen& s, int row) {
  std::string text;
  for (int c = 1; c <= s.width; ++c) text += char(cell_at(s, row, c).ch);
  return text;
}

void screen_clear(Screen& s) {
  for (int r = 1; r <= screen_rows; ++r) blank_row(s, r, s.fore, s.back);
  s.row = 1;
  s.column = 1;
  s.past_last = false;
}

void screen_place(Screen& s, int row, int column) {
  if (row < 1 || row > screen_rows || column < 1 || column > s.width)
    throw Failure{error::illegal_function_call};
  s.row = row;
  s.column = column;
  s.past_last = false;
}

void screen_set_width(Screen& s, int width) {
  if (width != 40 && width != 80) throw Failure{error::illegal_function_call};
  // Asking for the width already in force keeps the text and the cursor.
  if (width == s.width) return;
  s.width = width;
  // The new mode starts black; the colours in force apply from the next print or clear.
  for (int r = 1; r <= screen_rows; ++r) blank_row(s, r, 7, 0);
  s.row = 1;
  s.column = 1;
  s.past_last = false;
}

void screen_new_line(Screen& s) {
  s.past_last = false;
  s.column = 1;
  // From row 25 too, the cursor lands on row 24 and the rows above scroll.
  if (s.row >= 24) {
    s.row = 24;
    scroll_up(s);
  } else {
    ++s.row;
  }
}

void screen_put_char(Screen& s, unsigned char ch) {
  if (s.past_last) screen_new_line(s);
  s.cells[s.row - 1][s.column - 1] = Cell{ch, std::uint8_t(s.fore), std::uint8_t(s.back)};
  if (s.column == s.width)
    s.past_last = true;
  else
    ++s.column;
}

void screen_print(Screen& s, std::string_view text, bool end_line) {
  // At width 80 and column 71, ten characters still fit, while eleven move to a new line first.
  // Text starting in column 1 stays there and wraps if too long.
  int columns_left = s.past_last ? 0 : s.width - s.column + 1;
  bool at_first_column = s.column == 1 && !s.past_last;
  if (int(text.size()) > columns_left && !at_first_column) screen_new_line(s);
  for (unsigned char ch : text) screen_put_char(s, ch);
  // Text that just fills the row has not wrapped yet, so this moves down one row, not two.
  if (end_line) screen_new_line(s);
}

void screen_erase_back(Screen& s, int row, int column) {
  s.cells[row - 1][column - 1] = Cell{' ', std::uint8_t(s.fore), std::uint8_t(s.back)};
  s.row = row;
  s.column = column;
  s.past_last = false;
}
