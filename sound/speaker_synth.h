#pragma once
// The sound of a PC speaker: a square wave whose every sample is the exact mean of the
// ideal wave over the sample's interval, then a gentle low-pass and a DC blocker, with
// short fades from and to silence.
#include <cstdint>
#include <vector>

#include "sound/timeline.h"

class SpeakerSynth {
 public:
  explicit SpeakerSynth(double sample_rate);
  // The state for the next span's samples.
  void begin(const Span& span);
  double sample();  // -1..1
  bool quiet() const;
  void reset();

 private:
  double rate_;
  double low_pass_a_, dc_r_, fade_step_, cut_step_;
  double phase_ = 0, step_ = 0, inverse_step_ = 0;  // cycles, cycles per sample
  double gain_ = 0, target_ = 0;
  bool cutting_ = false;
  double low_ = 0, dc_in_ = 0, dc_out_ = 0;
};

// Mono samples at their own rate, read at the device's rate (linear interpolation).
class SampleStream {
 public:
  void start(std::vector<std::int16_t> samples, int from_rate, double to_rate);
  void clear() { samples_.clear(); }
  bool playing() const { return !samples_.empty(); }
  double sample();  // -1..1; 0 once played out

 private:
  std::vector<std::int16_t> samples_;
  double position_ = 0, step_ = 1;
};

// -1..1 to 16-bit PCM.
std::int16_t to_pcm(double value);
