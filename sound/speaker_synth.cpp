#include "sound/speaker_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/tone_generator.h"

namespace {

constexpr double peak = 0.2;  // of full scale
constexpr double low_pass_hz = 5000;
constexpr double dc_block_hz = 2;       // low enough that long notes hardly sag
constexpr double fade_seconds = 0.002;  // to and from silence at a tone's edge
constexpr double cut_fade_seconds = 0.004;

// Integral of the square wave (+1 then -1 over a cycle) from the cycle's start to u
// (0 <= u < 1): a triangle, zero again at the cycle's end.
double area_to(double u) { return u < 0.5 ? u : 1 - u; }

}  // namespace

SpeakerSynth::SpeakerSynth(double sample_rate)
    : rate_(sample_rate),
      low_pass_a_(1 - std::exp(-2 * std::numbers::pi * low_pass_hz / sample_rate)),
      dc_r_(1 - 2 * std::numbers::pi * dc_block_hz / sample_rate),
      fade_step_(1 / (fade_seconds * sample_rate)),
      cut_step_(1 / (cut_fade_seconds * sample_rate)) {}

void SpeakerSynth::reset() {
  phase_ = step_ = inverse_step_ = gain_ = target_ = low_ = dc_in_ = dc_out_ = 0;
  cutting_ = false;
}

bool SpeakerSynth::quiet() const { return gain_ == 0 && target_ == 0 && std::fabs(dc_out_) < 1e-6; }

void SpeakerSynth::begin(const Span& span) {
  const bool sound = span.frequency != silence_frequency && span.frequency > 0;
  if (span.starts && sound) {
    // Out of silence a tone begins with a rising edge on its first sample; joined to
    // sound it goes on from the wave's phase, so the same frequency is one wave and a
    // new one takes over without a jump or a short cycle.
    if (gain_ == 0) phase_ = 0;
    step_ = std::min(span.frequency / rate_, 0.5);  // above half the rate nothing is heard
    inverse_step_ = 1 / step_;
    cutting_ = false;
  }
  if (span.after_cut) cutting_ = true;
  target_ = sound ? 1 : 0;
}

double SpeakerSynth::sample() {
  const double g_step = cutting_ ? cut_step_ : fade_step_;
  if (gain_ < target_)
    gain_ = std::min(target_, gain_ + g_step);
  else if (gain_ > target_)
    gain_ = std::max(target_, gain_ - g_step);
  double next = phase_ + step_;
  if (next >= 1) next -= 1;  // the area is the same a whole cycle on
  double x = 0;
  if (gain_ > 0 && step_ > 0) x = (area_to(next) - area_to(phase_)) * inverse_step_ * peak * gain_;
  phase_ = next;
  low_ += low_pass_a_ * (x - low_);
  dc_out_ = low_ - dc_in_ + dc_r_ * dc_out_;
  dc_in_ = low_;
  return dc_out_;
}

void SampleStream::start(std::vector<std::int16_t> samples, int from_rate, double to_rate) {
  samples_ = std::move(samples);
  position_ = 0;
  step_ = from_rate > 0 && to_rate > 0 ? from_rate / to_rate : 1;
}

double SampleStream::sample() {
  if (samples_.empty()) return 0;
  const auto i = static_cast<std::size_t>(position_);
  if (i + 1 >= samples_.size()) {
    const double last = samples_.back() / 32768.0;
    samples_.clear();
    return last;
  }
  const double f = position_ - static_cast<double>(i);
  position_ += step_;
  return (samples_[i] * (1 - f) + samples_[i + 1] * f) / 32768.0;
}

std::int16_t to_pcm(double value) {
  const long s = std::lrint(value * 32767);
  return static_cast<std::int16_t>(std::clamp(s, -32767L, 32767L));
}
