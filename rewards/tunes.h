#pragma once
// The three serenade tunes, built into the program.
#include <span>

// One note: frequency in hertz (0 is a rest) and duration in ticks at the nominal tempo.
struct TunePair {
  int frequency;
  int ticks;
};

struct Tune {
  std::span<const TunePair> pairs;
  int pause_counts;  // the idle wait after the last note
};

// The music_speed at which stored durations play as they are.
constexpr int nominal_tempo = 33;

// Tune 1, 2 or 3; any other number is error 5.
const Tune& tune_table(int tune);
