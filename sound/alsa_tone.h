#pragma once
// The tone generator on ALSA's default PCM. Nothing is loaded or opened until the first
// tone or samples are to sound, and then by the sound thread alone; a device that cannot
// be opened, fails while playing or hangs in its library leaves the same timeline going
// on silently on the clock.
#include <memory>
#include <vector>

#include "sound/alsa_library.h"
#include "sound/tone_generator.h"

constexpr double sound_rate = 48000;  // the timeline's; a device at another rate is refused

// What the sound thread did after a change the drill asked for: when it was asked and
// when the first sample that sounds the change is heard, both on the clock.
struct SoundChange {
  enum Kind { new_sound, cut, stop } kind;
  double asked_at;
  double heard_at;
  SampleTime from = 0;  // a cut of a tone not sounding yet takes effect there
};

class AlsaToneGenerator : public ToneGenerator {
 public:
  // library loads alsa-lib (or a stand-in), on the sound thread.
  explicit AlsaToneGenerator(ToneClock& clock = steady_tone_clock(),
                             const AlsaLibrary* (*library)() = alsa_library);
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
  // Opens the device now if it is closed, waiting for it at most a second.
  bool device_ready() override;

  // For the measurements: whether the device plays, its rate (0 when silent), and the
  // changes the sound thread made, latest last.
  bool device_open();
  double sample_rate();
  std::vector<SoundChange> changes();

  struct Shared;

 private:
  bool start_thread();           // true once the device is open or failed, false while opening
  ToneGenerator* fallen_back();  // the silent generator once the device is gone
  void fall_back_if_gone();

  ToneClock& clock_;
  const AlsaLibrary* (*library_)();
  std::vector<SoundChange> past_changes_;  // of the threads stopped before
  std::shared_ptr<Shared> shared_;         // the sound thread holds it too
  std::unique_ptr<SilentToneGenerator> silent_;
  bool abandoned_ = false;  // a thread of this generator was left behind: silent for good
};

// Stops the sound of the live device generator at once and closes the device: for the
// end of the program and before handing over to the other program. Also run at exit.
// Not for signal handlers.
void stop_all_sound();
// A sound thread is stuck in a library call and was left behind: the process must end
// without running the libraries' exit code, which may wait for it.
bool sound_thread_abandoned();
