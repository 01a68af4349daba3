#pragma once
// The tone generator on ALSA's default PCM. Nothing is loaded or opened until the first
// tone or samples are to sound; a device that cannot be opened, or fails while playing,
// leaves the same timeline running silently on the clock.
#include <memory>

#include "sound/tone_generator.h"

class AlsaToneGenerator : public ToneGenerator {
 public:
  explicit AlsaToneGenerator(ToneClock& clock = steady_tone_clock());
  ~AlsaToneGenerator() override;
  AlsaToneGenerator(const AlsaToneGenerator&) = delete;
  AlsaToneGenerator& operator=(const AlsaToneGenerator&) = delete;

  void start_tone(int frequency, double ticks) override;
  void silence() override;
  // Drops what the device holds and closes it; the next tone opens it again.
  void stop_now() override;
  void follow_sound() override;
  // Speech and the like: tones take precedence and cut it.
  void play_samples(std::vector<std::int16_t> samples, int sample_rate) override;
  void cut_samples() override;
  // Opens the device now if it is closed.
  bool device_ready() override;

  // For the measurements: whether the device is open, and its rate (0 when silent).
  bool device_open();
  double sample_rate();

  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
};

// Stops the sound of the live device generator at once and closes the device: for the
// end of the program and before handing over to the other program. Also run at exit.
// Not for signal handlers.
void stop_all_sound();
