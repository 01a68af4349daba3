// PALIMO: the lesson program on the real terminal.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "console/clock.h"
#include "console/command_line.h"
#include "console/failure.h"
#include "console/real_console.h"
#include "core/app.h"
#include "shell/run.h"
#include "sound/alsa_tone.h"
#include "sound/tone_generator.h"
#include "speech/speech_start.h"

int main(int argc, char** argv) {
  const CommandLine command{
      "PALIMO",
      "The lesson program of the drill, on the files of the current directory. ZAV starts it\n"
      "in the lesson directory.",
      {}};
  if (auto status = handle_command_line(command, argc, argv)) return *status;
  // Speech is set up before the screen is taken, so its "speech is off" line is seen.
  std::unique_ptr<Speaker> speaker = start_speech(std::getenv(speech_variable_name));
  std::unique_ptr<ToneGenerator> tone;
  if (speaker) {
    tone = make_device_tone_generator();
    if (!tone->device_ready()) {
      turn_speech_off("no sound device");
      speaker.reset();
    }
  }
  std::optional<RealConsole> real;
  if (!open_real_console(real, "PALIMO")) return 1;
  // Made after the console took standard error, so no audio library text can show.
  if (!tone) tone = make_device_tone_generator();
  // A tone must not go on sounding over the shell, a suspended program or the other one.
  real->on_leave([&tone](Leaving leaving) {
    if (leaving == Leaving::suspend)
      tone->stop_now();
    else
      stop_all_sound();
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
  if (sound_thread_abandoned()) {
    // Its library's exit code could wait for the thread stuck inside it.
    std::fflush(nullptr);
    std::_Exit(0);
  }
  return 0;
}
