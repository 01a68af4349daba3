#include "console/clock.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

#include "console/failure.h"
#include "console/signals.h"

void SleepingClock::idle(double counts) {
  using namespace std::chrono;
  // Not a number or negative: no wait. Absurdly long waits are cut to a year so the
  // arithmetic stays in range.
  const double seconds = counts > 0 ? std::min(counts * seconds_per_count, 3.2e7) : 0.0;
  const auto end = steady_clock::now() + duration_cast<nanoseconds>(duration<double>(seconds));
  constexpr auto slice = milliseconds(100);  // the stop flag is checked at least this often
  for (;;) {
    drain_wakeups();
    if (stop_requested()) throw EndProgram{};
    const auto now = steady_clock::now();
    if (now >= end) return;
    const auto wait = duration_cast<nanoseconds>(std::min<nanoseconds>(end - now, slice));
    timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                     static_cast<long>(wait.count() % 1'000'000'000)};
    // Sleeps in the kernel; a stop signal makes the wake-up descriptor readable.
    pollfd wake{wakeup_fd(), POLLIN, 0};
    ppoll(&wake, wake.fd >= 0 ? 1 : 0, &timeout, nullptr);
  }
}
