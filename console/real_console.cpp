#include "console/real_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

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
  terminal_.pause_for_exec();
  restore_stderr();  // the next program gets the standard error we were given
  const std::string name = path.substr(path.find_last_of('/') + 1);
  char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
  execv(path.c_str(), argv);
  const int failure = errno;
  quiet_stderr();
  terminal_.resume_after_exec();
  return failure;
}

// Library messages must never land on the screen.
void RealConsole::quiet_stderr() {
  if (saved_stderr_ >= 0) return;
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved_stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  dup2(null, STDERR_FILENO);
  close(null);
}

void RealConsole::restore_stderr() {
  if (saved_stderr_ < 0) return;
  dup2(saved_stderr_, STDERR_FILENO);
  close(saved_stderr_);
  saved_stderr_ = -1;
}
