#pragma once
// Whether the drill speaks, and how: the ZAV_SPEECH variable that ZAV sets from its
// options and the lesson program reads, so speech lasts across the hand-over to the
// information program and back.
#include <optional>
#include <string>
#include <vector>

#include "console/command_line.h"

constexpr const char* speech_variable_name = "ZAV_SPEECH";
constexpr int slowest_words_per_minute = 80;  // the engine's range
constexpr int fastest_words_per_minute = 450;

struct SpeechSettings {
  std::string voice = "es-419";  // Latin American Spanish, the course's vocabulary
  int words_per_minute = 175;
  bool operator==(const SpeechSettings&) const = default;
};

// The variable's value: "voice=NAME,rate=WORDS_PER_MINUTE", either part optional.
std::string speech_variable(const SpeechSettings&);

struct SpeechRequest {
  std::optional<SpeechSettings> speech;  // none: speech is off
  std::string refused;                   // why the value was refused (speech off)
};
// Off when the variable is unset or empty; "on" or any parts of the form above turn it on.
SpeechRequest read_speech_variable(const char* value);

// ZAV's speech options for its command line: --speak, --voice NAME and --speech-rate
// WORDS_PER_MINUTE (the last two turn speech on too). They fill speech, which must
// outlive the reading of the command line.
std::vector<CommandOption> speech_options(std::optional<SpeechSettings>& speech);
