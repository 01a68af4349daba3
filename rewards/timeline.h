#pragma once
// The tone timeline in samples, free of any device or clock: what sounds at each
// sample, and where each tone starts and ends.
#include <cstdint>

using SampleTime = std::int64_t;

// Samples taken by `ticks` clock ticks (18.2 to the second, so 5/91 s each),
// rounded to the nearest sample.
SampleTime ticks_to_samples(double ticks, double sample_rate);

// A stretch of samples with one state. frequency is silence_frequency for a rest
// and when nothing sounds; starts marks the first samples of a tone.
struct Span {
  int frequency;
  SampleTime length;
  bool starts;
};

// The tone under way and at most one waiting. A waiting tone is taken at the exact
// sample where the one under way ends. Joined tones form a run whose ticks are summed
// from the run's first sample, so rounding to samples never adds up over a tune.
class ToneTimeline {
 public:
  explicit ToneTimeline(double sample_rate) : rate_(sample_rate) {}

  double sample_rate() const { return rate_; }
  SampleTime now() const { return now_; }  // the next sample to render
  bool sounding() const { return current_ && end_ > now_; }
  SampleTime current_end() const { return end_; }
  bool waiting() const { return waiting_; }
  // How many tones have been taken so far: a caller waits for this to move.
  std::uint64_t taken() const { return taken_; }

  // Puts a tone in the waiting slot (replacing one that waits).
  void offer(int frequency, double ticks);
  // Drops the tone under way and the waiting one: silent from now on.
  void cut();
  // Takes the waiting tone if the one under way has ended at now().
  void settle();
  // The next stretch of at most max_length samples, moving now() past it.
  Span next(SampleTime max_length);
  // Moves now() to sample (never back), passing every boundary on the way.
  void advance_to(SampleTime sample);

 private:
  void take();

  double rate_;
  SampleTime now_ = 0;
  bool current_ = false;
  bool in_run_ = false;  // a tone taken at end_ joins the run
  int frequency_ = 0;
  SampleTime end_ = 0;
  SampleTime run_origin_ = 0;
  double run_ticks_ = 0;
  bool starts_ = false;
  bool waiting_ = false;
  int waiting_frequency_ = 0;
  double waiting_ticks_ = 0;
  std::uint64_t taken_ = 0;
};

// Wall time for the timelines, injectable so tests run on a virtual clock.
class ToneClock {
 public:
  virtual ~ToneClock() = default;
  virtual double now() = 0;  // seconds
  // May return early when a stop or a key wakes the program: look at now() again.
  virtual void sleep_until(double seconds) = 0;
};

// The steady clock of the machine; sleeping uses no processor time.
ToneClock& steady_tone_clock();
