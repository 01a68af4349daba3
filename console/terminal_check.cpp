#include "console/terminal_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace {

constexpr char advice[] = "; try TERM=xterm-256color";

// An outside name, safe to show: control bytes become '?', and it is cut short.
std::string quoted(std::string_view text) {
  std::string shown(text.substr(0, 64));
  for (char& ch : shown)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
  return "\"" + shown + "\"";
}

bool has_string(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

}  // namespace

std::string terminal_refusal() {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "no terminal to run on";
  const char* term = std::getenv("TERM");
  std::string why;
  int status = 0;
  if (term == nullptr || *term == '\0') {
    why = std::string("TERM is not set") + advice;
  } else if (setupterm(term, fd, &status) != OK) {
    why = "unknown terminal type " + quoted(term) + advice;
  } else {
    // A hard-copy or dumb terminal cannot show a screen drawn cell by cell.
    if (!has_string("cup") || tigetflag("hc") > 0)
      why = "terminal type " + quoted(term) + " cannot place the cursor" + advice;
    del_curterm(cur_term);
  }
  close(fd);
  return why;
}
