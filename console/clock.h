#pragma once
// The time port: idle counts. One count lasts 0.3 ms and the program sleeps through it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void idle(double counts) = 0;
};

// Sleeps through the counts; ends the program when a stop signal arrives meanwhile.
class SleepingClock : public Clock {
 public:
  void idle(double counts) override;
};

constexpr double seconds_per_count = 0.0003;
