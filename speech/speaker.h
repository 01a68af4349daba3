#pragma once
// The speech engine port: text in, samples in memory out. The engine makes no sound
// of its own; the samples play through the tone generator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "speech/speech_settings.h"

struct Utterance {
  std::vector<std::int16_t> samples;  // mono
  int sample_rate = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // The samples of a UTF-8 text; none when the engine can say nothing of it.
  virtual Utterance synthesize(const std::string& text) = 0;
};

struct SpeakerOpening {
  std::unique_ptr<Speaker> speaker;  // none when speech cannot be had
  std::string problem;               // then why, for the "speech is off" line
};

// espeak-ng, loaded from libespeak-ng.so.1 at the first call and kept for the process.
SpeakerOpening open_espeak_speaker(const SpeechSettings&);
