// A resize while the program waits with no entry (a reward delay, a tone's wait): the
// terminal is attended at once, at every size it goes through, and the wait still lasts
// its whole time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "console/clock.h"
#include "console/signals.h"
#include "core/app.h"
#include "rewards/reward.h"
#include "sound/tone_generator.h"
#include "tests/support/noted_waits.h"
#include "tests/support/progress.h"
#include "tests/support/scripted_terminal.h"

namespace {

using Size = std::pair<int, int>;  // rows, columns

// Resized from another thread, as the kernel's SIGWINCH does: the size changes and the
// waits wake up. Each new size it is attended at is noted.
class ResizedTerminal : public ScriptedTerminal {
 public:
  void resize(Size size) {
    {
      std::lock_guard lock(m_);
      size_ = size;
    }
    wake_up();
  }
  void attend() {
    std::lock_guard lock(m_);
    if (size_ == (attended.empty() ? Size{25, 80} : attended.back())) return;
    attended.push_back(size_);
    progress_.note([this] { ++attends; });
  }
  // True once the terminal was attended at `count` sizes.
  bool wait_for_attends(int count) {
    return progress_.wait_until([this, count] { return attends >= count; });
  }
  std::vector<Size> attended;

 private:
  Progress progress_;
  int attends = 0;  // under progress_'s mutex
  std::mutex m_;
  Size size_{25, 80};
};

// The program's clock, each idle noted as it begins.
class NotedClock : public Clock {
 public:
  explicit NotedClock(BegunWaits& waits) : waits_(waits) {}
  void idle(double counts) override {
    waits_.note();
    sleeping_.idle(counts);
  }

 private:
  BegunWaits& waits_;
  SleepingClock sleeping_;
};

struct Case {
  const char* name;
  double seconds;  // how long the wait lasts
  std::function<void(App&)> wait;
};

TEST(ResizeDuringWaits, TheTerminalIsAttendedAtOnceAndTheWaitGoesOnToItsEnd) {
  // Each wait long enough that the two resizes fall inside it on a loaded machine too.
  const Case cases[] = {
      // flash 5: 5000 counts of 0.3 ms
      {"reward delay", 1.5, [](App& app) { reward(app, 2); }},  // a phrase, then the delay
      {"a tone's wait", 1.5,
       [](App& app) {
         show_now(app.console);
         sound_tone(app.tone, 440, 1.5 * ticks_per_second);
         sound_tone(app.tone, 440, 1);  // waits for it to end
       }},
  };
  for (const Case& c : cases) {
    ResizedTerminal terminal;
    Console console;
    console.terminal = &terminal;
    NotedToneClock tone_clock;
    SilentToneGenerator tone(tone_clock);
    NotedClock clock(tone_clock.sleeps);  // the reward delay counts with the tones' waits
    App app{console, tone, clock};
    app.settings.flash_control = 5;
    attend_at_wakeups([&terminal] { terminal.attend(); });
    drain_wakeups();

    // Too small once the wait has begun, then large again once that size was attended.
    std::thread resizer([&] {
      if (!tone_clock.sleeps.wait_for_more_than(0)) {
        ADD_FAILURE() << c.name << ": the wait never began";
        return;
      }
      terminal.resize({20, 70});
      EXPECT_TRUE(terminal.wait_for_attends(1)) << c.name << ": 20 x 70 was never attended";
      terminal.resize({25, 80});
    });
    const auto began = std::chrono::steady_clock::now();
    c.wait(app);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    resizer.join();
    attend_at_wakeups(nullptr);

    EXPECT_EQ(terminal.attended, (std::vector<Size>{{20, 70}, {25, 80}})) << c.name;
    EXPECT_GE(took.count(), c.seconds - 0.01) << c.name;
    EXPECT_LT(took.count(), c.seconds + 0.5) << c.name;
  }
}

}  // namespace
