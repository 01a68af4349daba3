#pragma once
// Waits of the program noted as they begin, so that a test can act while the program
// waits instead of guessing when it does.
#include "sound/timeline.h"
#include "tests/support/progress.h"

class BegunWaits {
 public:
  void note() {
    progress_.note([this] { ++begun_; });
  }
  int count() {
    return progress_.read([this] { return begun_; });
  }
  // True once a wait after the first `before` has begun.
  bool wait_for_more_than(int before) {
    return progress_.wait_until([this, before] { return begun_ > before; });
  }

 private:
  Progress progress_;
  int begun_ = 0;
};

// The machine's tone clock, each sleep noted.
class NotedToneClock : public ToneClock {
 public:
  double now() override { return steady_tone_clock().now(); }
  bool sleep_until(double seconds) override {
    sleeps.note();
    return steady_tone_clock().sleep_until(seconds);
  }
  BegunWaits sleeps;
};
