// Synthesizes each line of standard input (code page 437) as the drill would and
// prints, per line: "line N samples S rate R voiced_from A voiced_to B synth_wall W
// synth_cpu C": the voiced stretch is from the first to the last sample above 1% of full
// scale; times in seconds.
// Usage: speak_lines [VOICE [WORDS_PER_MINUTE]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "speech/speaker.h"
#include "speech/speech_text.h"

namespace {

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

constexpr int voiced = 327;  // 1% of full scale

double wall_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  SpeechSettings settings;
  if (argc > 1) settings.voice = argv[1];
  if (argc > 2) settings.words_per_minute = std::stoi(argv[2]);
  double wall = wall_seconds(), cpu = cpu_seconds();
  SpeakerOpening opening = open_espeak_speaker(settings);
  if (!opening.speaker) {
    std::fprintf(stderr, "speech is off: %s\n", opening.problem.c_str());
    return 1;
  }
  std::printf("open_wall %.6f open_cpu %.6f\n", wall_seconds() - wall, cpu_seconds() - cpu);
  std::string line;
  for (int n = 1; std::getline(std::cin, line); ++n) {
    wall = wall_seconds(), cpu = cpu_seconds();
    Utterance utterance = opening.speaker->synthesize(speech_text(line));
    const double synth_wall = wall_seconds() - wall, synth_cpu = cpu_seconds() - cpu;
    const auto& s = utterance.samples;
    std::size_t from = 0, to = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (std::abs(int(s[i])) <= voiced) continue;
      if (to == 0) from = i;
      to = i + 1;
    }
    std::printf(
        "line %d samples %zu rate %d voiced_from %zu voiced_to %zu synth_wall %.6f "
        "synth_cpu %.6f\n",
        n, s.size(), utterance.sample_rate, from, to, synth_wall, synth_cpu);
  }
  return 0;
}
