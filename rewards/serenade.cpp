#include "rewards/serenade.h"

#include <cstdint>

#include "console/failure.h"
#include "console/number.h"
#include "rewards/tunes.h"
#include "sound/tone_generator.h"

namespace {

constexpr int overflow = 6;  // a real too large for a 32-bit whole number

// All pairs are in the note tables before the first one sounds; a rest becomes silence.
int read_tune(App& app, const Tune& tune) {
  int n = int(tune.pairs.size());
  for (int i = 1; i <= n; ++i) {
    const TunePair& pair = tune.pairs[i - 1];
    app.notes.note_freq[i] = pair.frequency == 0 ? float(silence_frequency) : float(pair.frequency);
    app.notes.note_ticks[i] = float(pair.ticks);
  }
  return n;
}

std::int32_t whole_32(double value) {
  double whole = round_to_whole(value);
  if (!(whole >= INT32_MIN && whole <= INT32_MAX)) throw Failure{overflow};
  return std::int32_t(whole);
}

// Tunes 1 and 2: a real number of ticks, not rounded.
double real_duration(float ticks, float speed) {
  if (speed == 0) throw Failure{error::division_by_zero};
  return ticks * float(nominal_tempo) / speed;  // held as a single-precision real
}

// Tune 3: whole ticks, the quotient truncated toward zero.
double whole_duration(float ticks, float speed) {
  std::int32_t a = whole_32(ticks * float(nominal_tempo));
  std::int32_t b = whole_32(speed);
  if (b == 0) throw Failure{error::division_by_zero};
  return double(a / b);
}

void play_notes(App& app, int tune, int n) {
  float speed = app.settings.music_speed;
  for (int i = 1; i <= n; ++i) {
    int frequency = int(round_to_whole(app.notes.note_freq[i]));
    float ticks = app.notes.note_ticks[i];
    double duration = tune == 3 ? whole_duration(ticks, speed) : real_duration(ticks, speed);
    sound_tone(app.tone, frequency, duration);  // refuses durations out of range: error 5
  }
}

}  // namespace

// Nothing is printed: the end-of-lesson screen stays up while the tune plays.
Place play_serenade(App& app, int tune_number) {
  const Tune& tune = tune_table(tune_number);
  int n = read_tune(app, tune);
  show_now(app.console);
  play_notes(app, tune_number, n);
  // The last tone sounds on through the pause, which begins when it is heard.
  app.tone.follow_sound();
  app.clock.idle(tune.pause_counts);
  return Place::main_menu;
}
