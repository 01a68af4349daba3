#pragma once
// The tone timeline in samples, free of any device or clock: what sounds at each
// sample, and where each tone starts and ends.
#include <cstdint>
#include <deque>

using SampleTime = std::int64_t;

// Samples taken by `ticks` clock ticks (18.2 to the second, so 5/91 s each),
// rounded to the nearest sample.
SampleTime ticks_to_samples(double ticks, double sample_rate);

// A stretch of samples with one state. frequency is silence_frequency for a rest
// and when nothing sounds; starts marks the first samples of a tone; after_cut marks
// the silence where a cut stopped a tone short (it fades out quicker).
struct Span {
  int frequency;
  SampleTime length;
  bool starts;
  bool after_cut = false;
};

// A queue of tones laid end to end on the sample line. The caller adds tones ahead of
// the renderer; each starts at the exact sample where the one before ends, so tones of
// any length join without a gap. Joined tones form a run whose ticks are summed from
// the run's first sample, so rounding to samples never adds up over a tune.
class ToneTimeline {
 public:
  explicit ToneTimeline(double sample_rate) : rate_(sample_rate) {}

  double sample_rate() const { return rate_; }
  SampleTime now() const { return now_; }  // the next sample to render
  // Where the last tone added ends: a tone added now starts there, or at now() when
  // the renderer has passed it (the caller was late, or nothing was queued).
  SampleTime queued_end() const { return end_; }
  bool sounding() const { return end_ > now_; }
  SampleTime last_start() const { return last_start_; }  // of the last tone added

  // Queues a tone after the last one.
  void add(int frequency, double ticks);
  // Silence from the caller's position on: where the last tone added starts, or now()
  // if the renderer has passed that. Later tones are dropped, the one there ends there.
  void cut();
  // Drops every tone at once: silent from now() on.
  void clear();
  // The next stretch of at most max_length samples, moving now() past it.
  Span next(SampleTime max_length);
  // Moves now() to sample (never back), passing every boundary on the way.
  void advance_to(SampleTime sample);

 private:
  struct Tone {
    int frequency;
    SampleTime start, end;
  };

  double rate_;
  SampleTime now_ = 0;
  std::deque<Tone> tones_;  // in order, none ending at or before now_ once rendered
  SampleTime end_ = 0;
  SampleTime last_start_ = 0;
  bool in_run_ = false;  // a tone added at end_ joins the run
  SampleTime run_origin_ = 0;
  double run_ticks_ = 0;
  SampleTime cut_at_ = -1;  // where the last cut stopped a tone short
};

// Wall time for the timelines, injectable so tests run on a virtual clock.
class ToneClock {
 public:
  virtual ~ToneClock() = default;
  virtual double now() = 0;  // seconds
  // Sleeps until then; false when a stop request ended the sleep early.
  virtual bool sleep_until(double seconds) = 0;
};

// The steady clock of the machine; sleeping uses no processor time and ends early when
// a stop signal arrives.
ToneClock& steady_tone_clock();
