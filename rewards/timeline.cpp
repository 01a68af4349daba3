/*
 * Turns offered tones into spans of samples on a timeline. offer() fills one slot, settle() takes
 * it once the current tone has ended, and next() returns a stretch that stops at the tone's end,
 * so a boundary falls between two spans. A clock on the machine's steady time goes with it.
 */
#include "rewards/timeline.h"

#include <chrono>
#include <cmath>

#include "console/clock.h"
#include "rewards/tone_generator.h"

SampleTime ticks_to_samples(double ticks, double sample_rate) {
  // One tick is exactly 5/91 s; multiply before dividing to keep whole ticks exact.
  return static_cast<SampleTime>(std::llround(ticks * sample_rate * 5.0 / 91.0));
}

void ToneTimeline::offer(int frequency, double ticks) {
  waiting_ = true;
  waiting_frequency_ = frequency;
  waiting_ticks_ = ticks;
}

void ToneTimeline::cut() {
  waiting_ = false;
  current_ = false;
  in_run_ = false;
  starts_ = false;
  end_ = now_;
}

void ToneTimeline::take() {
  // in_run_ outlives the tone, so one taken at exactly end_ still joins; after a gap or a cut a
  // new run begins.
  if (in_run_ && end_ == now_) {
    // Joined to the tone that just ended: same run, ticks summed.
    run_ticks_ += waiting_ticks_;
  } else {
    run_origin_ = now_;
    run_ticks_ = waiting_ticks_;
  }
  current_ = true;
  in_run_ = true;
  frequency_ = waiting_frequency_;
  // Computed from the run's start: at 44100 Hz seven one-tick tones end at sample 16962, where
  // seven rounded lengths of 2423 would give 16961.
  end_ = run_origin_ + ticks_to_samples(run_ticks_, rate_);
  starts_ = frequency_ != silence_frequency;
  waiting_ = false;
  ++taken_;
}

// Loops because a tone too short for one sample ends where it starts and must be cleared at once.
void ToneTimeline::settle() {
  for (;;) {
    if (current_ && end_ <= now_) {
      if (waiting_) {
        take();
        continue;
      }
      current_ = false;
    }
    if (!current_ && waiting_) {
      take();
      continue;
    }
    return;
  }
}

Span ToneTimeline::next(SampleTime max_length) {
  settle();
  Span span{silence_frequency, max_length, false};
  if (current_) {
    span.frequency = frequency_;
    if (end_ - now_ < span.length) span.length = end_ - now_;
    span.starts = starts_;
    starts_ = false;
  }
  now_ += span.length;
  return span;
}

void ToneTimeline::advance_to(SampleTime sample) {
  while (now_ < sample) next(sample - now_);
  settle();
}

namespace {
class SteadyToneClock : public ToneClock {
 public:
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // Ends early when a signal or a typed key rings the wake-up descriptor.
  void sleep_until(double seconds) override {
    sleep_until_woken(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds))));
  }
};
}  // namespace

ToneClock& steady_tone_clock() {
  static SteadyToneClock clock;
  return clock;
}
