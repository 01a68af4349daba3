#include "console/tty_rescue.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

constexpr int fatal_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

volatile std::sig_atomic_t armed = 0;
int rescue_fd = -1;
termios rescue_modes{};
char leave_bytes[512];
std::size_t leave_length = 0;

void on_fatal_signal(int sig) {
  if (armed) {
    armed = 0;
    tcsetattr(rescue_fd, TCSANOW, &rescue_modes);
    [[maybe_unused]] const auto written = write(rescue_fd, leave_bytes, leave_length);
  }
  // SA_RESETHAND made the action the default again; the signal is blocked while we
  // are here, so it takes effect as soon as the handler returns.
  raise(sig);
}

void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Its own stack, so a stack overflow can still be rescued.
  static std::vector<char> stack(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
  stack_t alternate{};
  alternate.ss_sp = stack.data();
  alternate.ss_size = stack.size();
  sigaltstack(&alternate, nullptr);
  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (int sig : fatal_signals) sigaction(sig, &action, nullptr);
}

}  // namespace

void arm_tty_rescue(int fd, const termios& modes, std::string_view leave) {
  armed = 0;
  rescue_fd = fd;
  rescue_modes = modes;
  leave_length = std::min(leave.size(), sizeof leave_bytes);
  std::memcpy(leave_bytes, leave.data(), leave_length);
  install_handlers();
  armed = 1;
}

void disarm_tty_rescue() { armed = 0; }
