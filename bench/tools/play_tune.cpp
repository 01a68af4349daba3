// Plays tones through the sound device for the sound measurements: either
// "frequency ticks" pairs, one a line, from standard input (ticks 0 silences at once),
// or, given "serenade TUNE SPEED", the serenade itself. Prints each call made
// ("call frequency ticks") and what it measured of itself. Given "latency", the latency
// of new sound and cuts in each state instead.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>
#include <vector>

#include <string>

#include "console/failure.h"
#include "rewards/serenade.h"
#include "sound/alsa_tone.h"

namespace {
double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
// Times any thread of the program went to sleep and was woken.
long wakeups() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_nvcsw;
}
// Passes every call on and prints it, so the measurement knows what was asked.
class Echo : public ToneGenerator {
 public:
  explicit Echo(ToneGenerator& to) : to_(to) {}
  void start_tone(int frequency, double ticks) override {
    std::printf("call %d %.17g\n", frequency, ticks);
    to_.start_tone(frequency, ticks);
  }
  void silence() override {
    std::printf("call %d 0\n", silence_frequency);
    to_.silence();
  }

 private:
  ToneGenerator& to_;
};

class NoTerminal : public Terminal {
 public:
  void present(const Screen&) override {}
  Key read_key() override { return {}; }
  void beep() override {}
};

class NoClock : public Clock {
 public:
  void idle(double) override {}
};
}  // namespace

// Asks for a change in each state the drill meets and prints, from the sound thread's
// own record, how long after it was asked its first sample is heard:
// "change STATE KIND SECONDS".
static int latencies() {
  AlsaToneGenerator tone;
  if (!tone.device_ready()) {
    std::printf("device 0\n");
    return 0;
  }
  const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  const auto speech = [] {
    std::vector<std::int16_t> s(48000);  // 2 s at 24 kHz
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] = static_cast<std::int16_t>(i % 48 < 24 ? 8000 : -8000);
    return s;
  };
  const auto tune = [&tone] {
    for (int k = 0; k < 8; ++k) sound_tone(tone, 440 + 110 * k, 4);
  };
  const auto report = [&tone](const char* state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::vector<SoundChange> changes = tone.changes();
    if (changes.empty()) return;
    const SoundChange& c = changes.back();
    static const char* const kinds[] = {"new_sound", "cut", "stop"};
    std::printf("change %s %s %.6f\n", state, kinds[c.kind], c.heard_at - c.asked_at);
  };
  for (int round = 0; round < 5; ++round) {
    pause(1300);  // the device rests
    tone.play_samples(speech(), 24000);
    report("at_rest");
    pause(300);
    tone.play_samples(speech(), 24000);
    report("during_speech");
    pause(300);
    tone.cut_samples();
    report("during_speech");
    sound_tone(tone, 440, 2);
    tone.follow_sound();
    pause(150);
    tone.play_samples(speech(), 24000);
    report("after_a_tone");
    tone.cut_samples();
    // Speech never sounds with a tune: a tone cuts it. The cut comes while the last tone
    // sounds (one before it would start is silence from that tone's start on).
    tune();
    tone.follow_sound();
    pause(50);
    tone.silence();
    report("during_a_tune");
    tune();
    pause(100);
    tone.stop_now();
    report("during_a_tune");
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "latency") return latencies();
  struct Pair {
    int frequency;
    double ticks;
  };
  std::vector<Pair> tune;
  int frequency;
  double ticks;
  const bool serenade = argc == 4 && std::string(argv[1]) == "serenade";
  if (!serenade)
    while (std::cin >> frequency >> ticks) tune.push_back({frequency, ticks});

  AlsaToneGenerator generator;
  const double cpu_before = cpu_seconds();
  const long wakeups_before = wakeups();
  const auto wall_before = std::chrono::steady_clock::now();
  Echo echo(generator);
  try {
    if (serenade) {
      NoTerminal terminal;
      Console console;
      console.terminal = &terminal;
      NoClock clock;
      App app(console, echo, clock);
      app.settings.music_speed = std::stof(argv[3]);
      play_serenade(app, std::stoi(argv[2]));
    }
    for (const Pair& p : tune) sound_tone(echo, p.frequency, p.ticks);
    // A rest after the last tone lets it fade out; once the rest after it is heard, the
    // last tone has ended.
    sound_tone(echo, silence_frequency, 2);
    sound_tone(echo, silence_frequency, 0.01);
    generator.follow_sound();
  } catch (const Failure& f) {
    std::printf("failure %d\n", f.number);
    return 1;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
  const double cpu = cpu_seconds() - cpu_before;
  const long woken = wakeups() - wakeups_before;
  // The device opens with the first tone; a failure on the way leaves it closed.
  const bool device = generator.device_open();
  const double rate = generator.sample_rate();
  generator.stop_now();
  std::printf("device %d rate %.0f wall %.6f cpu %.6f wakeups %ld\n", device ? 1 : 0, rate, wall,
              cpu, woken);
  return 0;
}
