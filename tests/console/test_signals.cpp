#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>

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

TEST(StopSignalsDeathTest, AHeldStopArrivesWhenReleased) {
  EXPECT_EXIT(
      {
        install_stop_handlers();
        hold_stop_signals();
        std::raise(SIGTERM);
        if (stop_requested()) std::_Exit(2);
        release_stop_signals();
        std::_Exit(stop_requested() && !break_requested() ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// The terminal's own SIGINT for a Ctrl+C (its modes the shell's, as while the other
// program starts) is a break; raise() above and kill are plain stops.
int ctrl_c_through_a_terminal() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return 2;
  if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) return 3;
  termios modes{};
  tcgetattr(slave, &modes);
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = 0x03;
  tcsetattr(slave, TCSANOW, &modes);
  install_stop_handlers();
  if (write(master, "\x03", 1) != 1) return 4;
  pollfd wake{wakeup_fd(), POLLIN, 0};
  poll(&wake, 1, 5000);
  return stop_requested() && break_requested() ? 0 : 5;
}

TEST(StopSignalsDeathTest, TheTerminalsSigintIsABreak) {
  EXPECT_EXIT(std::_Exit(ctrl_c_through_a_terminal()), ::testing::ExitedWithCode(0), "");
}

// Watched input wakes every wait; a key only queues, a Ctrl+C ends the wait as a break.
int keys_during_waits() {
  int keys[2];
  if (pipe(keys) != 0) return 2;
  std::string taken;
  watch_input(keys[0], [&] {
    char ch = 0;
    if (read(keys[0], &ch, 1) == 1) taken += ch;
    if (ch == 0x03) request_break();
  });
  if (wakeup_ready()) return 3;
  if (write(keys[1], "a", 1) != 1 || !wakeup_ready()) return 4;
  SleepingClock().idle(10);  // 3 ms: woken by the key, it sleeps on to the end
  if (taken != "a" || stop_requested() || wakeup_ready()) return 5;
  if (write(keys[1], "\x03", 1) != 1) return 6;
  try {
    SleepingClock().idle(1e12);
  } catch (const EndProgram& end) {
    return end.after_break && taken == "a\x03" ? 0 : 7;
  }
  return 8;
}

TEST(StopSignalsDeathTest, WatchedInputWakesTheWaitsAndCtrlCEndsThem) {
  EXPECT_EXIT(std::_Exit(keys_during_waits()), ::testing::ExitedWithCode(0), "");
}

// Each count below would be a wait of hours were it taken as its size: the alarm ends
// the child long before, and the test fails naming it.
TEST(SleepingClock, NoWaitForNothing) {
  for (double counts : {0.0, -0.0, -1e8, -HUGE_VAL, std::nan("")})
    EXPECT_EXIT(
        {
          alarm(2);
          SleepingClock().idle(counts);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << counts << " counts";
}

}  // namespace
