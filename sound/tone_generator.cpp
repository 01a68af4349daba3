#include "sound/tone_generator.h"

#include <cmath>

#include "console/failure.h"
#include "console/signals.h"

void sound_tone(ToneGenerator& generator, int frequency, double ticks) {
  if (ticks == 0) {
    generator.silence();
    return;
  }
  // Below 0, or rounding to 65536 ticks or more (65535.5 rounds to the even 65536).
  if (!(ticks > 0) || !(ticks < 65535.5)) throw Failure{error::illegal_function_call};
  generator.start_tone(frequency, ticks);  // its wait ends early for a stop
  end_if_stopped();
}

namespace {
// Fine enough that the silent timeline rounds like the device one.
constexpr double silent_sample_rate = 48000;
}  // namespace

SilentToneGenerator::SilentToneGenerator(ToneClock& clock)
    : clock_(clock), origin_(clock.now()), timeline_(silent_sample_rate) {}

void SilentToneGenerator::catch_up() {
  const double elapsed = clock_.now() - origin_;
  timeline_.advance_to(static_cast<SampleTime>(std::floor(elapsed * silent_sample_rate)));
}

void SilentToneGenerator::start_tone(int frequency, double ticks) {
  catch_up();
  const SampleTime end = timeline_.queued_end();
  if (end > timeline_.now()) {
    // Join at the exact sample where the tone under way ends.
    const double until = origin_ + static_cast<double>(end) / silent_sample_rate;
    while (clock_.now() < until) {
      if (stop_pending()) return;  // sound_tone ends the program
      if (!clock_.sleep_until(until)) return;
    }
    timeline_.advance_to(end);
  }
  timeline_.add(frequency, ticks);
}

void SilentToneGenerator::silence() {
  catch_up();
  timeline_.cut();
}

void SilentToneGenerator::sound_until(double seconds) {
  catch_up();
  timeline_.clear();
  const double left = seconds - clock_.now();
  if (left > 0) timeline_.add(silence_frequency, left * ticks_per_second);
}
