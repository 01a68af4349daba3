/*
 * Reads the variable's value and opens the engine with it; a failure in either step is reported
 * and gives no speaker.
 */
#include "speech/speech_start.h"

#include <cstdio>
#include <cstdlib>

void turn_speech_off(const std::string& why) {
  std::fprintf(stderr, "speech is off: %s\n", why.c_str());
  unsetenv(speech_variable_name);
}

std::unique_ptr<Speaker> start_speech(const char* variable_value) {
  SpeechRequest request = read_speech_variable(variable_value);
  // A refused request carries no speech, so the next line returns.
  if (!request.refused.empty()) turn_speech_off(request.refused);
  if (!request.speech) return nullptr;
  SpeakerOpening opening = open_espeak_speaker(*request.speech);
  if (!opening.speaker) turn_speech_off(opening.problem);
  return std::move(opening.speaker);
}
