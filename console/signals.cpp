#include "console/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t stop_flag = 0;
volatile std::sig_atomic_t hangup_flag = 0;
int wakeup_pipe[2] = {-1, -1};  // [0] is polled, [1] written by the handlers

void open_wakeup_pipe() {
  if (wakeup_pipe[0] >= 0) return;
  // Non-blocking both ways: a handler never blocks on a full pipe, a drain never waits.
  if (pipe2(wakeup_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wakeup_pipe[0] = wakeup_pipe[1] = -1;
}

void on_stop_signal(int sig) {
  if (sig == SIGHUP) hangup_flag = 1;
  stop_flag = 1;
  wake_up();
}

}  // namespace

bool stop_requested() { return stop_flag != 0; }
bool hangup_requested() { return hangup_flag != 0; }

void request_stop() {
  stop_flag = 1;
  wake_up();
}

void install_stop_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  open_wakeup_pipe();
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked wait returns and sees the flag
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &action, nullptr);
}

int wakeup_fd() {
  open_wakeup_pipe();
  return wakeup_pipe[0];
}

void drain_wakeups() {
  if (wakeup_pipe[0] < 0) return;
  char sink[64];
  while (read(wakeup_pipe[0], sink, sizeof sink) > 0) {
  }
}

void wake_up() {
  if (wakeup_pipe[1] < 0) return;
  const int saved = errno;  // handlers must leave errno as they found it
  const char byte = 1;
  [[maybe_unused]] const auto written = write(wakeup_pipe[1], &byte, 1);
  errno = saved;
}
