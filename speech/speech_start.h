#pragma once
// Speech at start-up, before the screen is taken: ZAV_SPEECH read, the engine opened.
// When speech was asked for and cannot be had, one line on standard error says why.
#include <memory>

#include "speech/speaker.h"

// None when speech is off or cannot be had.
std::unique_ptr<Speaker> start_speech(const char* variable_value);
// The "speech is off: ..." line; ZAV_SPEECH is dropped, so the lesson program started
// again after the information pages, with the screen in use, neither tries nor says it again.
void turn_speech_off(const std::string& why);
