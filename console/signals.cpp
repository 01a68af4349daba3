#include "console/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <initializer_list>

#include "console/failure.h"

namespace {

constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Set by handlers and by other threads (the sound thread's tests stand in for a signal
// from one): lock-free atomics serve both.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
std::atomic<bool> stop_flag{false};
std::atomic<bool> hangup_flag{false};
std::atomic<bool> break_flag{false};
int wakeup_reader = -1;              // watched by the program's own thread
std::atomic<int> wakeup_writer{-1};  // written by the handlers, from any thread
int doorbell = -1;                   // an epoll set of the pipe and the watched input
int input_fd = -1;
std::function<void()> take_input;
std::function<void()> attend;

void open_wakeup_pipe() {
  if (wakeup_reader >= 0) return;
  // Non-blocking both ways: a handler never blocks on a full pipe, a drain never waits.
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeup_reader = ends[0];
  wakeup_writer = ends[1];
  // One descriptor for the waits to poll, readable while either source is.
  doorbell = epoll_create1(EPOLL_CLOEXEC);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = wakeup_reader;
  if (doorbell >= 0 && epoll_ctl(doorbell, EPOLL_CTL_ADD, wakeup_reader, &event) != 0) {
    close(doorbell);
    doorbell = -1;
  }
}

void on_stop_signal(int sig, siginfo_t* info, void*) {
  if (sig == SIGHUP) hangup_flag = true;
  // The terminal's own SIGINT (a Ctrl+C while its modes were the shell's) comes from
  // the kernel; one sent by kill is a plain stop.
  if (sig == SIGINT && info != nullptr && info->si_code == SI_KERNEL) break_flag = true;
  stop_flag = true;
  wake_up();
}

sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : stop_signals) sigaddset(&set, sig);
  return set;
}

}  // namespace

bool stop_requested() { return stop_flag; }
bool hangup_requested() { return hangup_flag; }
bool break_requested() { return break_flag; }

void request_stop() {
  stop_flag = true;
  wake_up();
}

void request_break() {
  break_flag = true;
  request_stop();
}

void install_stop_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  open_wakeup_pipe();
  struct sigaction action {};
  action.sa_sigaction = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;  // no SA_RESTART: a blocked wait returns and sees the flag
  for (int sig : stop_signals) sigaction(sig, &action, nullptr);
  release_stop_signals();
}

// The calling thread's mask: the sound thread keeps every signal blocked on its own.
void hold_stop_signals() {
  const sigset_t set = stop_signal_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void release_stop_signals() {
  const sigset_t set = stop_signal_set();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

int wakeup_fd() {
  open_wakeup_pipe();
  return doorbell >= 0 ? doorbell : wakeup_reader;
}

void drain_wakeups() {
  char sink[64];
  while (wakeup_reader >= 0 && read(wakeup_reader, sink, sizeof sink) > 0) {
  }
  if (input_fd >= 0) {
    pollfd input{input_fd, POLLIN, 0};
    if (poll(&input, 1, 0) == 1) take_input();
  }
  if (attend) attend();
}

void wake_up() {
  const int writer = wakeup_writer;
  if (writer < 0) return;
  const int saved = errno;  // handlers must leave errno as they found it
  const char byte = 1;
  [[maybe_unused]] const auto written = write(writer, &byte, 1);
  errno = saved;
}

void watch_input(int fd, std::function<void()> take) {
  unwatch_input();
  open_wakeup_pipe();
  input_fd = fd;
  take_input = std::move(take);
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = fd;
  if (doorbell >= 0) epoll_ctl(doorbell, EPOLL_CTL_ADD, fd, &event);
}

void attend_at_wakeups(std::function<void()> act) { attend = std::move(act); }

void unwatch_input() {
  if (input_fd < 0) return;
  if (doorbell >= 0) epoll_ctl(doorbell, EPOLL_CTL_DEL, input_fd, nullptr);
  input_fd = -1;
  take_input = nullptr;
}

bool stop_pending() {
  drain_wakeups();
  return stop_requested();
}

void end_if_stopped() {
  if (stop_pending()) throw EndProgram{break_requested()};
}
