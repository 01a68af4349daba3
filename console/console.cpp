/*
 * Carries out screen operations on the grid held in the Console. Printing and colour changes touch
 * only that grid; the terminal shows them at the next present, which line entry does before each
 * key. Prompts print their text, collect a line with echo and then interpret it or return it
 * untouched. Program endings and errors leave as exceptions, EndProgram and Failure, so callers
 * need no status checks.
 */
#include "console/console.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "console/failure.h"
#include "console/files.h"

namespace {

// Reads one line with echo at the cursor: printable keys, Backspace, Enter, Ctrl+C.
std::string read_line(Console& con) {
  Screen& s = con.screen;
  struct Echo {
    int row, column;
    long scrolls;  // scroll count when it was drawn, to follow it up the screen
  };
  std::string text;
  std::vector<Echo> echoes;
  for (;;) {
    con.terminal->present(s);
    Key key = con.terminal->read_key();
    switch (key.kind) {
      case KeyKind::character:
        if (key.ch < 32) break;
        // A key over the limit is dropped before it is echoed, so text and echoes keep one entry
        // each per character.
        if (text.size() >= longest_entry) {
          con.terminal->beep();
          break;
        }
        screen_put_char(s, key.ch);
        text += char(key.ch);
        // After a character lands in the last column, past_last is set and the echo is at s.width;
        // otherwise it is one column left of the cursor.
        echoes.push_back({s.row, s.past_last ? s.width : s.column - 1, s.scrolls});
        break;
      case KeyKind::backspace: {
        if (text.empty()) break;
        Echo e = echoes.back();
        echoes.pop_back();
        text.pop_back();
        // Each scroll since the echo was drawn moved it up one row: drawn on row 25 at scroll
        // count 3, it is on row 23 at count 5. Below row 1 it has left the screen, and only the
        // text shrinks.
        int row = e.row - int(s.scrolls - e.scrolls);
        if (row >= 1) screen_erase_back(s, row, e.column);
        break;
      }
      case KeyKind::enter: return text;
      case KeyKind::interrupt:
        for (unsigned char ch : std::string_view("*Break*")) screen_put_char(s, ch);
        con.terminal->present(s);
        throw EndProgram{true};
      case KeyKind::hangup: throw EndProgram{};
    }
  }
}

void print_raw(Screen& s, std::string_view text) {
  for (unsigned char ch : text) screen_put_char(s, ch);
}

// Takes the text from a typed line; false when it must be refused.
bool take_prompt_text(const std::string& line, std::string& text) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) {
    text.clear();
    return true;
  }
  if (line[i] == '"') {
    // Inside quotes commas and spaces are kept, and a missing closing quote takes the rest of the
    // line. After a closing quote only spaces may follow, so "a" b is refused.
    std::size_t close = line.find('"', i + 1);
    if (close == std::string::npos) {
      text = line.substr(i + 1);
      return true;
    }
    text = line.substr(i + 1, close - i - 1);
    return line.find_first_not_of(' ', close + 1) == std::string::npos;
  }
  // Unquoted text ends at the first comma, and having one refuses the line, although text has been
  // filled by then.
  std::size_t comma = line.find(',', i);
  text = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return comma == std::string::npos;
}

}  // namespace

void clear_screen(Console& con) { screen_clear(con.screen); }
void place_cursor(Console& con, int row, int column) { screen_place(con.screen, row, column); }

void set_colours(Console& con, int fore, int back) {
  // Both colours are checked before either is stored, so a failure leaves the old pair in force.
  if (fore < 0 || fore > 7 || back < 0 || back > 7) throw Failure{error::illegal_function_call};
  con.screen.fore = fore;
  con.screen.back = back;
}

void set_width(Console& con, int width) { screen_set_width(con.screen, width); }

void print_text(Console& con, std::string_view text, bool end_line) {
  screen_print(con.screen, text, end_line);
}

void print_number(Console& con, float value, bool end_line) {
  screen_print(con.screen, number_for_screen(value), end_line);
}

void show_now(Console& con) { con.terminal->present(con.screen); }

std::string show_prompt(Console& con, std::string_view prompt, bool question_mark) {
  for (;;) {
    print_raw(con.screen, prompt);
    if (question_mark) print_raw(con.screen, "? ");
    std::string line = read_line(con);
    screen_new_line(con.screen);
    // Declared inside the loop, so nothing of a refused line carries over to the next try.
    std::string text;
    if (take_prompt_text(line, text)) return text;
    screen_new_line(con.screen);
    screen_print(con.screen, "Redo from start", true);
  }
}

std::string full_line_entry(Console& con, std::string_view prompt) {
  print_raw(con.screen, prompt);
  std::string line = read_line(con);
  screen_new_line(con.screen);
  return line;
}

void end_program(Console& con) {
  // The terminal pointer starts as null, and the program can end before one is set.
  if (con.terminal) con.terminal->present(con.screen);
  throw EndProgram{};
}

void start_program(Console& con, const std::string& name) {
  std::string path = con.program_dir.empty() ? name : con.program_dir + "/" + name;
  struct stat info;
  if (stat(path.c_str(), &info) != 0) throw Failure{error_number_for_errno(errno)};
  if (!S_ISREG(info.st_mode) || access(path.c_str(), X_OK) != 0)
    throw Failure{error::access_denied};
  // The last screen must go out before the hand-over, because a successful one does not come back.
  // Reaching the throw means it failed; with no hand_over set, that counts as a missing file.
  con.terminal->present(con.screen);
  int failure = con.hand_over ? con.hand_over(path) : ENOENT;
  throw Failure{error_number_for_errno(failure)};
}
