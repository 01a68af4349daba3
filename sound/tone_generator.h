#pragma once
// The tone generator port. Durations are clock ticks, 18.2 to the second.
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/timeline.h"

constexpr int silence_frequency = 32767;
constexpr double ticks_per_second = 18.2;

class ToneGenerator {
 public:
  virtual ~ToneGenerator() = default;
  // Waits until the tone sounded before has ended, starts this one (32767 is silence)
  // and returns at once. ticks is above 0 and below 65535.5. A generator on a device may
  // return up to 0.6 s early, so the tone is queued well before it is due. The
  // wait watches wakeup_fd() and ends early, with nothing started, once stop_pending();
  // a key alone wakes it, and it waits on.
  virtual void start_tone(int frequency, double ticks) = 0;
  // Silence from where the last tone started (if it has not sounded yet) or from now;
  // drops any tone after it; returns at once.
  virtual void silence() = 0;
  // Stops any sound at once and lets go of the device (the program ends, is suspended
  // or hands over); the next tone takes it up again.
  virtual void stop_now() { silence(); }
  // Waits until the last tone started is heard: a generator that hands tones ahead
  // returns early from start_tone, and what follows a tune must follow its sound.
  virtual void follow_sound() {}
  // Plays mono 16-bit samples at their rate beside the tone timeline; a new call replaces
  // what is still playing; a tone, silence() or stop_now() cuts it at once. Returns at
  // once; without a device the samples are dropped.
  virtual void play_samples(std::vector<std::int16_t> samples, int sample_rate) {
    (void)samples;
    (void)sample_rate;
  }
  virtual void cut_samples() {}
  // Opens the device when it is not open yet (speech asks before the screen is taken);
  // true when sound reaches a device, false when the timeline runs in silence.
  virtual bool device_ready() { return false; }
};

// The contract every caller uses: 0 silences, out-of-range durations raise error 5.
void sound_tone(ToneGenerator&, int frequency, double ticks);

// Same timing, no device.
class SilentToneGenerator : public ToneGenerator {
 public:
  explicit SilentToneGenerator(ToneClock& clock = steady_tone_clock());
  void start_tone(int frequency, double ticks) override;
  void silence() override;
  // Takes over a timeline whose sound goes on until then (clock seconds): the next tone
  // waits for it as for a tone of its own.
  void sound_until(double seconds);

 private:
  void catch_up();  // the timeline to the clock's now

  ToneClock& clock_;
  double origin_;  // clock seconds at sample 0
  ToneTimeline timeline_;
};

// The sound device when one can be opened, else the silent generator.
std::unique_ptr<ToneGenerator> make_device_tone_generator();
