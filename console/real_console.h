#pragma once
// The console of a running program, from start to end: the real terminal, the
// program directory, the hand-over to the other program, and the way out.
//
// Use in main:
//   RealConsole real;                        // takes the terminal (Failure{57} if none)
//   real.on_leave([&](Leaving why) { ... }); // stop the tone; close sound unless suspend
//   ... run the program on real.console() ...
//   real.finish(after_break);                // or let the destructor do it (no break)
#include <functional>
#include <string>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/program_dir.h"

class RealConsole {
 public:
  RealConsole();
  ~RealConsole();
  RealConsole(const RealConsole&) = delete;
  RealConsole& operator=(const RealConsole&) = delete;

  // terminal set, program_dir the directory of the running program, hand_over set.
  Console& console() { return console_; }
  // Called before the screen is given up: Ctrl+Z, starting the other program, the end.
  void on_leave(std::function<void(Leaving)> hook);
  // Leaves the alternate screen and restores the terminal and standard error. After a
  // Ctrl+C "*Break*" is also printed on the shell's screen. Later calls do nothing.
  void finish(bool after_break);

 private:
  int hand_over(const std::string& path);
  void quiet_stderr();
  void restore_stderr();

  CursesTerminal terminal_;
  Console console_;
  int saved_stderr_ = -1;  // the real standard error while the screen is in use
  bool finished_ = false;
};
