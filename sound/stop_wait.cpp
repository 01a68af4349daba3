/*
 * Polls a copy of the caller's descriptors with the program's wake-up descriptor added, looping
 * until one of the caller's is ready, a stop is pending or the deadline passes.
 */
#include "sound/stop_wait.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

#include "console/signals.h"

int poll_unless_stopped(pollfd* fds, nfds_t count, int timeout_ms) {
  using clock = std::chrono::steady_clock;
  const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
  std::vector<pollfd> all(fds, fds + count);
  all.push_back({wakeup_fd(), POLLIN, 0});
  const nfds_t watched = count + (all.back().fd >= 0 ? 1 : 0);
  for (;;) {
    // Empties the wake-up descriptor, so a wake-up that is no stop does not spin here.
    if (stop_pending()) return -1;
    // Rounded up, so 0.4 ms left still waits 1 ms instead of ending the loop early; a negative
    // timeout_ms polls once without waiting.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
    const int wait_ms = static_cast<int>(std::max<long long>(0, left));
    const int ready = poll(all.data(), watched, wait_ms);
    if (ready < 0 && errno != EINTR) return 0;
    int mine = 0;
    for (nfds_t i = 0; i < count; ++i) {
      fds[i].revents = ready > 0 ? all[i].revents : 0;
      if (fds[i].revents) ++mine;
    }
    if (mine > 0) return mine;
    if (wait_ms == 0) return 0;
  }
}
