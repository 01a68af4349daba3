#include "console/clock.h"

#include <poll.h>

#include <algorithm>

#include "console/signals.h"

void SleepingClock::idle(double counts) {
  using namespace std::chrono;
  // Not a number or negative: no wait. Absurdly long waits are cut to a year so the
  // arithmetic stays in range.
  const double seconds = counts > 0 ? std::min(counts * seconds_per_count, 3.2e7) : 0.0;
  const auto end = steady_clock::now() + duration_cast<nanoseconds>(duration<double>(seconds));
  // One sleep: only a signal or a typed key wakes it before the end.
  for (;;) {
    end_if_stopped();
    if (steady_clock::now() >= end) return;
    sleep_until_woken(end);
  }
}

void sleep_until_woken(std::chrono::steady_clock::time_point deadline) {
  using namespace std::chrono;
  const auto wait = duration_cast<nanoseconds>(deadline - steady_clock::now());
  if (wait.count() <= 0) return;
  timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                   static_cast<long>(wait.count() % 1'000'000'000)};
  pollfd wake{wakeup_fd(), POLLIN, 0};
  ppoll(&wake, wake.fd >= 0 ? 1 : 0, &timeout, nullptr);
}
