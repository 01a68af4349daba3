#pragma once
// The test terminal: keys come from a script, every presented grid is kept.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/terminal.h"
#include "sound/tone_generator.h"

// Raised when the script has no key left: the test then looks at the screen.
struct ScriptEnd {};

class ScriptedTerminal : public Terminal {
 public:
  // '\n' is Enter, '\b' Backspace, '\x03' Ctrl+C; other bytes are typed as code page 437.
  void type(std::string_view keys);
  void type_utf8(std::string_view keys);  // the same, with UTF-8 converted to code page 437
  void hang_up() { hangup_queued_ = true; }

  void present(const Screen& s) override { presented.push_back(s); }
  Key read_key() override;
  void beep() override { ++beeps; }

  // How far apart the stack stood at the reads of keys: a screen that calls the next
  // one instead of returning it reads each key deeper than the last.
  std::size_t stack_span() const { return highest_stack_ - lowest_stack_; }

  std::vector<Screen> presented;
  int beeps = 0;

 private:
  std::deque<Key> keys_;
  bool hangup_queued_ = false;
  std::uintptr_t lowest_stack_ = UINTPTR_MAX;
  std::uintptr_t highest_stack_ = UINTPTR_MAX;
};

struct Tone {
  int frequency;
  double ticks;  // 0 for a silence
  bool operator==(const Tone&) const = default;
};

class RecordingToneGenerator : public ToneGenerator {
 public:
  void start_tone(int frequency, double ticks) override { tones.push_back({frequency, ticks}); }
  void silence() override { tones.push_back({0, 0}); }
  void play_samples(std::vector<std::int16_t> samples, int sample_rate) override {
    samples_log.push_back("play " + std::to_string(samples.size()) + " at " +
                          std::to_string(sample_rate));
  }
  void cut_samples() override { samples_log.push_back("cut"); }
  std::vector<Tone> tones;
  std::vector<std::string> samples_log;  // "play N at RATE" and "cut", in order
};

class RecordingClock : public Clock {
 public:
  void idle(double counts) override { waits.push_back(counts); }
  std::vector<double> waits;
};
