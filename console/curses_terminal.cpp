#include "console/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <stdio_ext.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "console/cp437.h"
#include "console/descriptor.h"
#include "console/failure.h"
#include "console/signals.h"
#include "console/tty_rescue.h"

namespace {

constexpr int needed_rows = 24;
constexpr int needed_columns = 80;
constexpr char notice[] = "Please make the terminal at least 80 x 24";

// DOS colour numbers to curses colours, by name: DOS 1 is blue, curses 4.
constexpr short curses_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspend_asked = 0;
volatile std::sig_atomic_t continued = 0;

void on_terminal_signal(int sig) {
  if (sig == SIGWINCH) resized = 1;
  if (sig == SIGTSTP) suspend_asked = 1;
  if (sig == SIGCONT) continued = 1;
  wake_up();
}

void set_handler(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(sig, &action, nullptr);
}

// A terminfo string, or nothing when the terminal lacks it.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// Keys are decoded as UTF-8; without a UTF-8 locale the glyphs would not come out.
void choose_locale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

// ---- start-up: the terminal, its modes, the signals --------------------------------

CursesTerminal::CursesTerminal() {
  choose_locale();
  fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) throw Failure{error::device_io};
  // Without the modes found at start there is nothing true to restore at the end.
  if (tcgetattr(fd_, &shell_modes_) != 0) {
    close(fd_);
    throw Failure{error::device_io};
  }
  file_ = fdopen(fd_, "r+");
  // Our handlers first: ncurses then leaves these signals to us.
  take_signals();
  curses_ = file_ ? newterm(nullptr, file_, file_) : nullptr;
  if (curses_ == nullptr) {
    if (file_)
      std::fclose(file_);
    else
      close(fd_);
    throw Failure{error::device_io};
  }
  raw();                 // Ctrl+C, Ctrl+Z and Ctrl+S arrive as bytes, not as signals
  noecho();              // the grid echoes what is typed
  nonl();                // Enter arrives as CR; output newlines are not translated
  keypad(stdscr, TRUE);  // cursor keys send their application codes; the decoder drops them
  set_escdelay(KeyDecoder::escape_delay_ms);  // a lone Escape is a key after this long
  intrflush(stdscr, FALSE);  // a Ctrl+C must not throw away output the grid still expects
  leaveok(stdscr, FALSE);    // the cursor stays where the entry is, for the learner to see
  curs_set(1);               // and is visible
  start_colours();
  plain_modes_ = capability("sgr0") + capability("cnorm") + capability("rmkx");
  keypad_on_ = capability("smkx");
  arm_tty_rescue(fd_, shell_modes_, plain_modes_ + capability("rmcup"));
  // Keys typed while the program waits are taken into the queue at once, so a Ctrl+C
  // ends the wait; the others stay queued for the next entry.
  watch_input(fd_, [this] { take_input(); });
  attend_at_wakeups([this] { attend(); });
  fit_to_terminal();
}

CursesTerminal::~CursesTerminal() { leave(); }

void CursesTerminal::take_signals() {
  install_stop_handlers();
  set_handler(SIGWINCH, on_terminal_signal);
  set_handler(SIGTSTP, on_terminal_signal);
  set_handler(SIGCONT, on_terminal_signal);
}

// ---- colours -----------------------------------------------------------------------

void CursesTerminal::start_colours() {
  if (!has_colors()) return;
  start_color();
  // Pair 0 is 7 on 0, drawn as real white on real black rather than the terminal's
  // default colours; being pair 0, the usual colours cost no bytes between updates.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int fore = 0; fore < 8; ++fore)
    for (int back = 0; back < 8; ++back) {
      const int pair = pair_for(fore, back);
      if (pair != 0) init_pair(pair, curses_colour[fore], curses_colour[back]);
    }
  bkgdset(COLOR_PAIR(pair_for(7, 0)));
}

// The 64 combinations in pairs 0 to 63 (a terminal with eight colours has no more),
// with 7 on 0 in pair 0.
int CursesTerminal::pair_for(int fore, int back) const {
  if (!has_colors()) return 0;
  return ((fore & 7) * 8 + (back & 7)) ^ (7 * 8);
}

bool CursesTerminal::gone() const { return lost_ || hangup_requested(); }

// ---- drawing the grid --------------------------------------------------------------

void CursesTerminal::fit_to_terminal() {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  redraw_all();
}

void CursesTerminal::redraw_all() {
  shown_valid_ = false;
  notice_shown_ = false;
  clearok(curscr, TRUE);
}

void CursesTerminal::present(const Screen& screen) {
  wanted_ = screen;
  if (left_ || gone()) return;
  act_on_signals();
  draw();
}

bool CursesTerminal::too_small() const {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  return rows < needed_rows || cols < needed_columns;
}

void CursesTerminal::draw() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (too_small()) {
    if (!notice_shown_) show_notice(rows, cols);
    return;
  }
  // A 24-row terminal shows rows 1 to 24, or 2 to 25 while the cursor is on row 25.
  const int top = rows < screen_rows && wanted_.row == screen_rows ? 2 : 1;
  const bool full =
      !shown_valid_ || notice_shown_ || top != top_row_ || wanted_.width != shown_.width;
  if (full) erase();
  const int last = std::min(screen_rows, top + rows - 1);
  for (int row = top; row <= last; ++row)
    for (int column = 1; column <= wanted_.width; ++column) {
      const Cell& cell = wanted_.cells[row - 1][column - 1];
      if (full || cell != shown_.cells[row - 1][column - 1]) draw_cell(row - top, column, cell);
    }
  const int cell_width = wanted_.width == 40 ? 2 : 1;
  const int y = std::clamp(wanted_.row - top, 0, rows - 1);
  const int x =
      std::clamp((std::clamp(wanted_.column, 1, wanted_.width) - 1) * cell_width, 0, cols - 1);
  move(y, x);
  wnoutrefresh(stdscr);
  doupdate();
  shown_ = wanted_;
  shown_valid_ = true;
  notice_shown_ = false;
  top_row_ = top;
}

void CursesTerminal::draw_cell(int y, int column, const Cell& cell) {
  attr_t attrs = A_NORMAL;
  if (cell.fore & 8) attrs |= A_BOLD;    // the bright colours 8 to 15
  if (cell.fore & 16) attrs |= A_BLINK;  // 16 and up blink
  const auto pair = static_cast<short>(pair_for(cell.fore, cell.back));
  auto put = [&](int x, char32_t glyph) {
    const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t shape;
    setcchar(&shape, text, attrs, pair, nullptr);
    mvadd_wch(y, x, &shape);  // the bottom-right cell reports ERR but is drawn
  };
  if (wanted_.width == 40) {
    const WideGlyph glyph = cp437_wide(cell.ch);
    put(2 * (column - 1), glyph.left);
    put(2 * (column - 1) + 1, glyph.right);
  } else {
    put(column - 1, cp437_to_unicode(cell.ch));
  }
}

void CursesTerminal::show_notice(int rows, int cols) {
  erase();
  if (rows > 0 && cols > 0) mvaddnstr(0, 0, notice, cols);
  move(0, 0);
  wnoutrefresh(stdscr);
  doupdate();
  notice_shown_ = true;
  shown_valid_ = false;
}

// ---- signals and suspending --------------------------------------------------------

void CursesTerminal::act_on_signals() {
  if (suspend_asked) suspend();
  if (continued) {  // stopped by someone else: the shell may have changed our modes
    continued = 0;
    reset_prog_mode();
    redraw_all();
  }
  if (resized) {
    resized = 0;
    fit_to_terminal();
  }
}

// A wait with no entry shows the notice at once, and the grid again once it fits. A
// suspend is left to the next key: the tone generator may be inside one of its waits.
void CursesTerminal::attend() {
  if (!resized || left_ || gone()) return;
  resized = 0;
  fit_to_terminal();
  draw();
}

void CursesTerminal::suspend() {
  suspend_asked = 0;
  if (leave_hook_) leave_hook_(Leaving::suspend);
  endwin();
  set_handler(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until SIGCONT
  set_handler(SIGTSTP, on_terminal_signal);
  continued = 0;
  resized = 0;
  fit_to_terminal();  // the size may have changed meanwhile
  draw();             // the first update after endwin re-enters the screen
}

// ---- keys --------------------------------------------------------------------------

Key CursesTerminal::read_key() {
  for (;;) {
    drain_wakeups();  // takes what was typed into pending_
    if (gone() || left_ || (stop_requested() && !break_requested())) return Key{KeyKind::hangup, 0};
    if (suspend_asked || continued || resized) {
      act_on_signals();
      draw();
      continue;
    }
    // While the notice hides the screen, keys wait for it to come back.
    if (!pending_.empty() && !too_small()) {
      const Decoded next = pending_.front();
      pending_.pop_front();
      if (next.kind == Decoded::Kind::key) return next.key;
      if (next.kind == Decoded::Kind::refused) beep();
      if (next.kind == Decoded::Kind::suspend) suspend();
      continue;
    }
    // A Ctrl+C behind the notice, or the terminal's SIGINT for one.
    if (break_requested()) return Key{KeyKind::interrupt, 0};
    const auto pause_ms = decoder_.pause_after_ms();
    pollfd watch[2] = {{fd_, POLLIN, 0}, {wakeup_fd(), POLLIN, 0}};
    if (poll(watch, watch[1].fd >= 0 ? 2 : 1, pause_ms ? *pause_ms : -1) == 0) {
      std::vector<Decoded> keys;
      decoder_.pause(keys);
      pending_.insert(pending_.end(), keys.begin(), keys.end());
    }
  }
}

void CursesTerminal::take_input() {
  if (left_ || lost_) return;
  unsigned char bytes[256];
  const ssize_t count = read(fd_, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {
    lost_ = true;  // end of file or an error: the terminal hung up
    request_stop();
    return;
  }
  std::vector<Decoded> keys;
  for (ssize_t i = 0; i < count; ++i) decoder_.feed(bytes[i], keys);
  for (const Decoded& key : keys)
    if (key.kind == Decoded::Kind::key && key.key.kind == KeyKind::interrupt) request_break();
  pending_.insert(pending_.end(), keys.begin(), keys.end());
}

// ---- the bell, handing over, leaving -----------------------------------------------

void CursesTerminal::beep() {
  if (!left_ && !gone()) ::beep();
}

void CursesTerminal::pause_for_exec() {
  if (leave_hook_) leave_hook_(Leaving::hand_over);
  // What endwin does, but staying on the alternate screen.
  write_to_terminal(plain_modes_);
  reset_shell_mode();
}

void CursesTerminal::resume_after_exec() {
  reset_prog_mode();
  write_to_terminal(keypad_on_);
  redraw_all();
  draw();
}

// A terminal that takes no more is gone, and that is seen at the next read: a failed
// write has nothing to add.
void CursesTerminal::write_to_terminal(std::string_view bytes) { (void)::write_all(fd_, bytes); }

void CursesTerminal::leave(std::string_view farewell) {
  if (left_) return;
  left_ = true;
  if (leave_hook_) leave_hook_(Leaving::finish);
  unwatch_input();
  attend_at_wakeups(nullptr);
  disarm_tty_rescue();
  if (gone()) {
    // The terminal hung up: its modes go back, and nothing more is written to it.
    tcsetattr(fd_, TCSANOW, &shell_modes_);
    __fpurge(file_);  // whatever is still buffered must not be written
  } else {
    endwin();
    write_to_terminal(farewell);
    delscreen(curses_);
  }
  std::fclose(file_);
  curses_ = nullptr;
  file_ = nullptr;
  fd_ = -1;
}
