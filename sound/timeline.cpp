/*
 * Keeps queued tones as sample intervals and hands them out as spans. Adding and cutting work at
 * the queue's tail, while next() consumes its front and moves now_; advance_to() does the same but
 * discards the spans. Nothing here locks, so threads sharing a timeline must take turns.
 */
#include "sound/timeline.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "sound/stop_wait.h"
#include "sound/tone_generator.h"

SampleTime ticks_to_samples(double ticks, double sample_rate) {
  // One tick is exactly 5/91 s; multiply before dividing to keep whole ticks exact.
  return static_cast<SampleTime>(std::llround(ticks * sample_rate * 5.0 / 91.0));
}

void ToneTimeline::add(int frequency, double ticks) {
  const SampleTime start = std::max(now_, end_);
  // At 48000 samples a second one tick ends at 2637 and two at 5275, so the second tone gets 2638
  // samples; rounding each alone would lose one.
  if (!in_run_ || start != end_) {
    run_origin_ = start;
    run_ticks_ = 0;
  }
  in_run_ = true;
  run_ticks_ += ticks;
  end_ = run_origin_ + ticks_to_samples(run_ticks_, rate_);
  last_start_ = start;
  if (end_ > start) tones_.push_back({frequency, start, end_});
}

void ToneTimeline::cut() {
  // With now_ at 100, a last tone over 50 to 300 is trimmed to 100 and marked; one starting at 200
  // is dropped whole.
  const SampleTime at = std::max(now_, last_start_);
  while (!tones_.empty() && tones_.back().start >= at) tones_.pop_back();
  // Only a tone stopped short fades out quicker; one that ends there fades as usual.
  cut_at_ = -1;
  if (!tones_.empty() && tones_.back().end > at) {
    tones_.back().end = at;
    cut_at_ = at;
  }
  end_ = at;
  in_run_ = false;
}

void ToneTimeline::clear() {
  tones_.clear();
  end_ = last_start_ = now_;
  in_run_ = false;
  cut_at_ = -1;
}

Span ToneTimeline::next(SampleTime max_length) {
  while (!tones_.empty() && tones_.front().end <= now_) tones_.pop_front();
  Span span{silence_frequency, max_length, false, now_ == cut_at_};
  if (!tones_.empty()) {
    const Tone& t = tones_.front();
    // Spans end at tone boundaries, so now_ lands exactly on a start instead of stepping over it.
    if (t.start <= now_) {
      span = {t.frequency, std::min(max_length, t.end - now_), t.start == now_};
    } else {
      span.length = std::min(max_length, t.start - now_);
    }
  }
  now_ += span.length;
  return span;
}

void ToneTimeline::advance_to(SampleTime sample) {
  while (now_ < sample) next(sample - now_);
}

namespace {
class SteadyToneClock : public ToneClock {
 public:
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  bool sleep_until(double seconds) override {
    const double left = seconds - now();
    return left <= 0 ||
           poll_unless_stopped(nullptr, 0, static_cast<int>(std::ceil(left * 1000))) >= 0;
  }
};
}  // namespace

ToneClock& steady_tone_clock() {
  static SteadyToneClock clock;
  return clock;
}
