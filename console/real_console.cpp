#include "console/real_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/failure.h"
#include "console/signals.h"
#include "console/terminal_check.h"

RealConsole::RealConsole() {
  console_.terminal = &terminal_;
  console_.program_dir = running_program_dir();
  console_.hand_over = [this](const std::string& path) { return hand_over(path); };
  quiet_stderr();
}

RealConsole::~RealConsole() { finish(false); }

void RealConsole::on_leave(std::function<void(Leaving)> hook) {
  terminal_.set_leave_hook(std::move(hook));
}

void RealConsole::finish(bool after_break) {
  if (finished_) return;
  finished_ = true;
  terminal_.leave(after_break ? "*Break*\r\n" : "");
  restore_stderr();
}

int RealConsole::hand_over(const std::string& path) {
  // A stop that arrives while the other program starts waits for its handlers, and
  // one that came before is obeyed here rather than lost.
  hold_stop_signals();
  if (stop_requested()) {
    release_stop_signals();
    throw EndProgram{break_requested()};
  }
  terminal_.pause_for_exec();
  restore_stderr();  // the next program gets the standard error we were given
  const std::string name = path.substr(path.find_last_of('/') + 1);
  char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), argv);
  const int failure = errno;
  quiet_stderr();
  terminal_.resume_after_exec();
  release_stop_signals();
  return failure;
}

// Library messages must never land on the screen. Standard error is kept aside before
// /dev/null takes its place, and only once it is kept: a failure leaves it as it was.
// When it was closed, /dev/null may come as descriptor 2 itself and must stay open.
void RealConsole::quiet_stderr() {
  if (saved_stderr_ >= 0) return;
  saved_stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_stderr_ < 0 && errno != EBADF) return;
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0 || null == STDERR_FILENO) return;
  dup2(null, STDERR_FILENO);
  close(null);
}

void RealConsole::restore_stderr() {
  if (saved_stderr_ < 0) return;
  dup2(saved_stderr_, STDERR_FILENO);
  close(saved_stderr_);
  saved_stderr_ = -1;
}

bool open_real_console(std::optional<RealConsole>& real, const char* name) {
  std::string why = terminal_refusal();
  if (why.empty()) {
    try {
      real.emplace();
      return true;
    } catch (const Failure&) {
      why = "no terminal to run on";
    }
  }
  std::fprintf(stderr, "%s: %s\n", name, why.c_str());
  return false;
}
