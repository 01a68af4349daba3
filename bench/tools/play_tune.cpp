// Plays a list of tones through the sound device, as the serenade does, for the
// sound measurements. Reads "frequency ticks" pairs, one a line, from standard input
// (ticks 0 silences at once), and prints what it measured of itself.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include "console/failure.h"
#include "rewards/portaudio_tone.h"

namespace {
double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
}  // namespace

int main() {
  struct Pair {
    int frequency;
    double ticks;
  };
  std::vector<Pair> tune;
  int frequency;
  double ticks;
  while (std::cin >> frequency >> ticks) tune.push_back({frequency, ticks});

  PortAudioToneGenerator generator;
  const bool device = generator.device_ready();
  const double rate = generator.sample_rate();
  const double cpu_before = cpu_seconds();
  const auto wall_before = std::chrono::steady_clock::now();
  try {
    for (const Pair& p : tune) sound_tone(generator, p.frequency, p.ticks);
    // A rest after the last tone lets it fade out; waiting for the rest to start
    // means the last tone has ended.
    sound_tone(generator, silence_frequency, 2);
    sound_tone(generator, silence_frequency, 0.01);
  } catch (const Failure& f) {
    std::printf("failure %d\n", f.number);
    return 1;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
  const double cpu = cpu_seconds() - cpu_before;
  generator.close_device();
  std::printf("device %d rate %.0f wall %.6f cpu %.6f\n", device ? 1 : 0, rate, wall, cpu);
  return 0;
}
