#pragma once
// The console layer both programs draw on: the grid, its terminal, and the
// operations every screen is described in.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "console/number.h"
#include "console/screen.h"
#include "console/terminal.h"

// The characters a line entry holds: the longest answer that can be typed.
constexpr std::size_t longest_entry = 255;

struct Console {
  Screen screen;
  Terminal* terminal = nullptr;
  // Where the programs of the delivery live: the directory of the running one.
  std::string program_dir;
  // Replaces the running program with the one at path; returns only when that failed,
  // giving errno. Set by main; tests record the call instead.
  std::function<int(const std::string& path)> hand_over;
};

void clear_screen(Console&);
void place_cursor(Console&, int row, int column);
void set_colours(Console&, int fore, int back);  // error 5 outside 0 to 7
void set_width(Console&, int width);
void print_text(Console&, std::string_view text, bool end_line);
void print_number(Console&, float value, bool end_line);
// Shows the grid on the terminal now (before a wait with no entry).
void show_now(Console&);

// The prompt: trims, refuses a comma outside quotes with "Redo from start".
std::string show_prompt(Console&, std::string_view text, bool question_mark);
// The whole-line entry: the line exactly as typed.
std::string full_line_entry(Console&, std::string_view text);

// Ends the program with exit code 0, screen left as it is.
[[noreturn]] void end_program(Console&);
// Hands the console to NOTAS2 or PALIMO, found beside the running program.
// Returns only by raising an error number (53 missing, 75 refused, 67 too many files).
void start_program(Console&, const std::string& name);
