#pragma once
// The time port: idle counts. One count lasts 0.3 ms and the program sleeps through it.
#include <chrono>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void idle(double counts) = 0;
};

// Sleeps through the counts; ends the program when a stop arrives meanwhile (a stop
// signal, or Ctrl+C typed: the "*Break*" end).
class SleepingClock : public Clock {
 public:
  void idle(double counts) override;
};

constexpr double seconds_per_count = 0.0003;

// Sleeps in the kernel until the deadline, or less when wakeup_fd() becomes readable.
void sleep_until_woken(std::chrono::steady_clock::time_point deadline);
