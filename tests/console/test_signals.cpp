#include <gtest/gtest.h>
#include <poll.h>

#include <cmath>
#include <csignal>
#include <cstdlib>

#include "console/clock.h"
#include "console/failure.h"
#include "console/signals.h"

namespace {

// The stop flag cannot be taken back, so each case runs in a child process.

bool wakeup_ready() {
  pollfd wake{wakeup_fd(), POLLIN, 0};
  return poll(&wake, 1, 0) == 1;
}

TEST(StopSignalsDeathTest, EachStopSignalOnlySetsTheFlagAndWakesTheWaits) {
  for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) {
    EXPECT_EXIT(
        {
          install_stop_handlers();
          drain_wakeups();
          if (stop_requested() || wakeup_ready()) std::_Exit(2);
          std::raise(sig);  // the program goes on: the key loop acts on the flag
          if (!stop_requested() || !wakeup_ready()) std::_Exit(3);
          drain_wakeups();
          if (wakeup_ready()) std::_Exit(4);
          std::_Exit(hangup_requested() == (sig == SIGHUP) ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "")
        << "signal " << sig;
  }
}

TEST(StopSignalsDeathTest, AStopEndsALongIdleWait) {
  EXPECT_EXIT(
      {
        request_stop();
        try {
          SleepingClock().idle(1e12);  // years, were it not for the stop
        } catch (const EndProgram& end) {
          std::_Exit(end.after_break ? 2 : 0);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SleepingClock, NoWaitForNothing) {
  SleepingClock clock;
  clock.idle(0);
  clock.idle(-5);
  clock.idle(std::nan(""));
}

}  // namespace
