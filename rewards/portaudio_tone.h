#pragma once
// The tone generator on the sound device (PortAudio). The device is opened by a
// background thread from construction on, so start-up does not wait for it.
#include <memory>

#include "rewards/tone_generator.h"

class PortAudioToneGenerator : public ToneGenerator {
 public:
  PortAudioToneGenerator();
  ~PortAudioToneGenerator() override;
  PortAudioToneGenerator(const PortAudioToneGenerator&) = delete;
  PortAudioToneGenerator& operator=(const PortAudioToneGenerator&) = delete;

  void start_tone(int frequency, double ticks) override;
  void silence() override;
  // Cuts the sound without a fade and stops the stream; the next tone restarts it.
  void stop_now() override;
  // Stops at once and closes the device (before the program ends or hands over);
  // the next tone opens it again.
  void close_device();

  // Waits for the device to open; false when there is none (tones then run silently).
  bool device_ready() override;
  double sample_rate();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Stops the sound of the live device generator at once and closes the device: for
// the end of the program and before handing over to the other program. Also run at
// exit. Not for signal handlers.
void stop_all_sound();
