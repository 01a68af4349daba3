// A resize while the program waits with no entry (a reward delay, a tone's wait): the
// terminal is attended at once, at every size it goes through, and the wait still lasts
// its whole time.
#include <gtest/gtest.h>

#include <atomic>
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
    ++attends;
  }
  std::vector<Size> attended;
  std::atomic<int> attends = 0;

 private:
  std::mutex m_;
  Size size_{25, 80};
};

struct Case {
  const char* name;
  double seconds;  // how long the wait lasts
  std::function<void(App&)> wait;
};

TEST(ResizeDuringWaits, TheTerminalIsAttendedAtOnceAndTheWaitGoesOnToItsEnd) {
  const Case cases[] = {
      // flash 2: 2000 counts of 0.3 ms
      {"reward delay", 0.6, [](App& app) { reward(app, 2); }},  // a phrase, then the delay
      {"a tone's wait", 1.0, [](App& app) {
         show_now(app.console);
         sound_tone(app.tone, 440, ticks_per_second);  // one second
         sound_tone(app.tone, 440, 1);                 // waits for it to end
       }},
  };
  for (const Case& c : cases) {
    ResizedTerminal terminal;
    Console console;
    console.terminal = &terminal;
    SilentToneGenerator tone;
    SleepingClock clock;
    App app{console, tone, clock};
    app.settings.flash_control = 2;
    attend_at_wakeups([&terminal] { terminal.attend(); });
    drain_wakeups();

    // Too small, then large again, each once the one before was attended.
    std::thread resizer([&terminal] {
      using namespace std::chrono_literals;
      std::this_thread::sleep_for(50ms);
      terminal.resize({20, 70});
      for (int i = 0; i < 200 && terminal.attends < 1; ++i) std::this_thread::sleep_for(1ms);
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
