// PALIMO: the lesson program on the real terminal.
#include <cstdio>
#include <optional>

#include "console/clock.h"
#include "console/failure.h"
#include "console/real_console.h"
#include "rewards/alsa_tone.h"
#include "rewards/tone_generator.h"
#include "core/app.h"

int main() {
  std::optional<RealConsole> real;
  try {
    real.emplace();
  } catch (const Failure&) {
    std::fputs("PALIMO: no terminal to run on\n", stderr);
    return 1;
  }
  // Made after the console took standard error, so no audio library text can show.
  auto tone = make_device_tone_generator();
  // A tone must not go on sounding over the shell, a suspended program or the other one.
  real->on_leave([&tone](Leaving leaving) {
    if (leaving == Leaving::suspend) tone->stop_now();
    else stop_all_sound();
  });
  SleepingClock clock;
  App app{real->console(), *tone, clock};
  try {
    run_palimo(app);
  } catch (const EndProgram& end) {
    real->finish(end.after_break);
  }
  real->finish(false);
  return 0;
}
