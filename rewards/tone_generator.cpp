/*
 * Sends a tone request to a generator, with zero ticks meaning silence, and supplies a generator
 * whose tone calls do nothing.
 */
#include "rewards/tone_generator.h"

// Placeholder until the tone generators exist.
void sound_tone(ToneGenerator& generator, int frequency, double ticks) {
  if (ticks == 0) generator.silence();
  else generator.start_tone(frequency, ticks);
}
void SilentToneGenerator::start_tone(int, double) {}
void SilentToneGenerator::silence() {}
std::unique_ptr<ToneGenerator> make_device_tone_generator() {
  return std::make_unique<SilentToneGenerator>();
}
