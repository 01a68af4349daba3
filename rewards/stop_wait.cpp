/*
 * Polls the caller's descriptors together with the wake-up descriptor, looping until one is ready,
 * a stop is requested, the deadline passes or poll fails.
 */
#include "rewards/stop_wait.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "console/signals.h"

namespace {
constexpr int stop_check_ms = 20;  // while a wake-up that is no stop waits in the pipe
}

int poll_unless_stopped(pollfd* fds, nfds_t count, int timeout_ms) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
  std::vector<pollfd> all(fds, fds + count);
  all.push_back({wakeup_fd(), POLLIN, 0});
  bool watch_pipe = all.back().fd >= 0;
  for (;;) {
    if (stop_requested()) return -1;
    // Rounded up, so a remainder of 0.4 ms waits 1 ms instead of counting as time out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
    const int wait_ms = static_cast<int>(std::max<long long>(0, left));
    const int ready = poll(all.data(), count + (watch_pipe ? 1 : 0),
                           watch_pipe ? wait_ms : std::min(wait_ms, stop_check_ms));
    if (ready < 0 && errno != EINTR) return 0;
    if (ready > 0 && watch_pipe && all.back().revents) {
      if (stop_requested()) return -1;
      // The unread wake-up would make every poll return at once; from here the stop flag is
      // checked at least every 20 ms instead.
      watch_pipe = false;
    }
    int mine = 0;
    for (nfds_t i = 0; i < count; ++i) {
      fds[i].revents = ready > 0 ? all[i].revents : 0;
      if (fds[i].revents) ++mine;
    }
    if (mine > 0) return mine;
    if (wait_ms == 0) return 0;
  }
}
