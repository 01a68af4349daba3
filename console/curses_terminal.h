#pragma once
// The real terminal: the grid drawn through ncursesw on the alternate screen, keys
// read as bytes from the terminal and decoded into code page 437.
#include <termios.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"

struct screen;  // ncurses' SCREEN

// Why the screen is being given up; the hook may close the sound device on the last two.
enum class Leaving { suspend, hand_over, finish };

class CursesTerminal : public Terminal {
 public:
  // Takes the controlling terminal; raises Failure{57} when there is none to take.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const Screen&) override;
  // Returns hangup once a stop signal arrived or the terminal went away.
  Key read_key() override;
  void beep() override;

  // Called before the screen is given up: Ctrl+Z, starting the other program, the end.
  void set_leave_hook(std::function<void(Leaving)> hook) { leave_hook_ = std::move(hook); }
  // Restores the terminal modes but stays on the alternate screen, so the next
  // program takes over without a flash.
  void pause_for_exec();
  // The other program did not start: back to our modes, everything redrawn.
  void resume_after_exec();
  // Leaves the alternate screen, restores the terminal and writes farewell on the
  // shell's screen. After a hang-up only the modes are restored, nothing is written.
  void leave(std::string_view farewell = {});

 private:
  void start_colours();
  void take_signals();
  void act_on_signals();
  void attend();  // between keys: a resize only
  void suspend();
  void fit_to_terminal();
  void redraw_all();
  void draw();
  void draw_cell(int y, int column, const Cell&);
  void show_notice(int rows, int cols);
  bool too_small() const;
  void take_input();  // reads what the terminal holds into pending_
  int pair_for(int fore, int back) const;
  bool gone() const;
  void write_to_terminal(std::string_view bytes);

  int fd_ = -1;                // the terminal, read and written directly
  std::FILE* file_ = nullptr;  // the same, for ncurses
  screen* curses_ = nullptr;
  termios shell_modes_{};    // the modes found at start, restored at the end
  std::string plain_modes_;  // attributes off, cursor normal, keypad local
  std::string keypad_on_;
  bool left_ = false;
  bool lost_ = false;  // reading showed the terminal is gone

  Screen wanted_;  // the grid last presented: the truth
  Screen shown_;   // what the terminal shows, when valid
  bool shown_valid_ = false;
  bool notice_shown_ = false;
  int top_row_ = 1;  // the grid row on the first terminal row

  KeyDecoder decoder_;
  std::deque<Decoded> pending_;
  std::function<void(Leaving)> leave_hook_;
};
