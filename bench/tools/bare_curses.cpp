// The floor for start-up: a curses program that draws one line and waits for a key.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  mvaddstr(12, 30, "Press ENTER to continue");
  refresh();
  getch();
  endwin();
  return 0;
}
