// PALIMO: the lesson program on the real terminal.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/failure.h"
#include "console/real_console.h"
#include "rewards/portaudio_tone.h"
#include "rewards/tone_generator.h"
#include "core/app.h"
#include "speech/speech_start.h"

namespace {

// ZAV's speech options become ZAV_SPEECH, which the hand-over to the information
// program and back keeps. Returns an exit status when the options are refused.
std::optional<int> take_options(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<SpeechSettings> speech;
  std::string refused;
  for (std::size_t i = 0; i < args.size();) {
    int taken = take_speech_option(std::span(args).subspan(i), speech, refused);
    if (taken == 0) refused = "unknown option '" + args[i] + "'";
    if (!refused.empty()) {
      std::fprintf(stderr,
                   "ZAV: %s\nusage: ZAV [--speak] [--voice NAME] [--speech-rate WORDS_PER_MINUTE]\n",
                   refused.c_str());
      return 2;
    }
    i += std::size_t(taken);
  }
  if (speech) setenv(speech_variable_name, speech_variable(*speech).c_str(), 1);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::optional<int> status = take_options(argc, argv)) return *status;
  // Speech is set up before the screen is taken, so its "speech is off" line is seen.
  std::unique_ptr<Speaker> speaker = start_speech(std::getenv(speech_variable_name));
  std::unique_ptr<ToneGenerator> tone;
  if (speaker) {
    tone = make_device_tone_generator();
    if (!tone->device_ready()) {
      report_speech_off("no sound device");
      speaker.reset();
    }
  }
  std::optional<RealConsole> real;
  try {
    real.emplace();
  } catch (const Failure&) {
    std::fputs("PALIMO: no terminal to run on\n", stderr);
    return 1;
  }
  // Made after the console took standard error, so no audio library text can show.
  if (!tone) tone = make_device_tone_generator();
  // A tone must not go on sounding over the shell, a suspended program or the other one.
  real->on_leave([&tone](Leaving leaving) {
    if (leaving == Leaving::suspend) tone->stop_now();
    else stop_all_sound();
  });
  SleepingClock clock;
  App app{real->console(), *tone, clock};
  app.speaker = speaker.get();
  try {
    run_palimo(app);
  } catch (const EndProgram& end) {
    real->finish(end.after_break);
  }
  real->finish(false);
  return 0;
}
