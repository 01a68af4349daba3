// The sound_tone contract on the silent generator, run on a virtual clock, and the
// waits of the generators on the machine's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/failure.h"
#include "console/signals.h"
#include "sound/alsa_tone.h"
#include "sound/tone_generator.h"
#include "tests/support/noted_waits.h"
#include "tests/support/progress.h"

namespace {

// Time moves only when the generator sleeps (or the test says so).
class VirtualClock : public ToneClock {
 public:
  double now() override { return t; }
  bool sleep_until(double seconds) override {
    sleeps.push_back(seconds);
    if (seconds > t) t = seconds;
    return true;
  }
  double t = 100;
  std::vector<double> sleeps;
};

constexpr double tick = 5.0 / 91.0;
constexpr double sample = 1.0 / 48000;

class SilentTones : public ::testing::Test {
 protected:
  VirtualClock clock;
  SilentToneGenerator tone{clock};
};

TEST_F(SilentTones, EachToneWaitsForTheOneBeforeAndReturnsAtOnce) {
  sound_tone(tone, 440, 2);
  EXPECT_TRUE(clock.sleeps.empty());  // nothing was sounding
  sound_tone(tone, 32767, 1);
  sound_tone(tone, 660, 0.5);
  sound_tone(tone, 880, 1);
  // Each waits for the end of the one before, summed in ticks from the first.
  ASSERT_EQ(clock.sleeps.size(), 3u);
  EXPECT_NEAR(clock.sleeps[0] - 100, 2 * tick, sample);
  EXPECT_NEAR(clock.sleeps[1] - 100, 3 * tick, sample);
  EXPECT_NEAR(clock.sleeps[2] - 100, 3.5 * tick, sample);
}

TEST_F(SilentTones, ACallAfterTheToneHasEndedDoesNotWait) {
  sound_tone(tone, 440, 1);
  clock.t += 1;
  sound_tone(tone, 440, 1);
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(SilentTones, DurationZeroCutsTheToneSoTheNextStartsAtOnce) {
  sound_tone(tone, 440, 1000);
  sound_tone(tone, 440, 0);
  sound_tone(tone, 660, 1);
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(SilentTones, OutOfRangeDurationsAreAnIllegalFunctionCall) {
  for (double ticks : {-0.001, -1.0, 65535.5, 65536.0, 1e9}) {
    try {
      sound_tone(tone, 440, ticks);
      ADD_FAILURE() << ticks << " was accepted";
    } catch (const Failure& f) {
      EXPECT_EQ(f.number, 5) << ticks;
    }
  }
  EXPECT_TRUE(clock.sleeps.empty());  // nothing was started
  sound_tone(tone, 440, 65535.4);     // rounds to 65535: still allowed
  sound_tone(tone, 440, 0);
}

// A stop while a tone waits for the one before ends the tune there: the wait returns
// without sleeping on, and the caller ends the program ("*Break*" after a Ctrl+C).
int stop_during_a_tune(bool ctrl_c) {
  VirtualClock clock;
  SilentToneGenerator tone{clock};
  sound_tone(tone, 440, 100);
  ctrl_c ? request_break() : request_stop();
  try {
    sound_tone(tone, 660, 1);
  } catch (const EndProgram& end) {
    return end.after_break == ctrl_c && clock.sleeps.empty() && clock.t == 100 ? 0 : 2;
  }
  return 3;
}

TEST(SilentTonesDeathTest, AStopEndsTheWaitAndTheTune) {
  for (bool ctrl_c : {false, true})
    EXPECT_EXIT(std::_Exit(stop_during_a_tune(ctrl_c)), ::testing::ExitedWithCode(0), "")
        << (ctrl_c ? "Ctrl+C" : "stop signal");
}

}  // namespace

// On the machine's clock and ALSA's file plugin: waits that a stop signal ends.
namespace {

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Starts a tone, then one more while `signal` comes from another thread once that call
// waits; returns the seconds the second call took (a stop ends it with EndProgram).
double second_call_seconds(ToneGenerator& tone, BegunWaits& sleeps, double ticks,
                           void (*signal)()) {
  sound_tone(tone, 440, ticks);
  const int before = sleeps.count();
  std::thread from([&sleeps, before, signal] {
    if (sleeps.wait_for_more_than(before))
      signal();
    else
      ADD_FAILURE() << "the second tone never waited";
  });
  const auto began = std::chrono::steady_clock::now();
  try {
    sound_tone(tone, 660, 1);
  } catch (const EndProgram&) {
  }
  const double took = seconds_since(began);
  from.join();
  return took;
}

// A stop request ends the wait for a 55-second tone at once. The stop flag cannot be
// taken back, so this runs in a child process.
void expect_stop_ends_the_wait(ToneGenerator& tone, BegunWaits& sleeps) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(second_call_seconds(tone, sleeps, 1000, request_stop) < 5 ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

// Any other wake-up is the key loop's: the tone before is still waited for.
void expect_other_wakeups_keep_the_wait(ToneGenerator& tone, BegunWaits& sleeps) {
  // 20 ticks: 1.1 s, of which a device hands the next tone ahead by at most 0.35 s.
  EXPECT_GT(second_call_seconds(tone, sleeps, 20, wake_up), 0.5);
  drain_wakeups();
}

// ALSA's default PCM written to a WAV file under a temporary HOME. alsa-lib reads its
// configuration once a process, so every test of the suite shares the one HOME.
class FilePluginHome : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zav-tone-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home = pattern;
    std::ofstream(home + "/.asoundrc")
        << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n"
        << "  file \"" << home << "/out.wav\"\n  format \"wav\"\n}\n";
    if (const char* h = std::getenv("HOME")) old_home = h;
    setenv("HOME", home.c_str(), 1);
  }
  static void TearDownTestSuite() {
    setenv("HOME", old_home.c_str(), 1);
    std::filesystem::remove_all(home);
  }
  static inline std::string home, old_home;
};

TEST(ToneWaits, AStopSignalEndsTheSilentWaitAndNothingElseDoes) {
  NotedToneClock clock;
  SilentToneGenerator tone(clock);
  expect_stop_ends_the_wait(tone, clock.sleeps);
  expect_other_wakeups_keep_the_wait(tone, clock.sleeps);
}

TEST_F(FilePluginHome, TheDeviceOpensWithTheFirstToneAndOnlyAStopSignalEndsItsWait) {
  NotedToneClock clock;
  AlsaToneGenerator tone(clock);
  EXPECT_FALSE(tone.device_open());  // nothing opened before a tone
  expect_stop_ends_the_wait(tone, clock.sleeps);
  expect_other_wakeups_keep_the_wait(tone, clock.sleeps);
  if (!tone.device_open()) GTEST_SKIP() << "ALSA's file plugin is not available";
  // The next tone is taken ahead of the sound, and follow_sound waits until it is heard.
  tone.silence();
  const auto played = std::chrono::steady_clock::now();
  sound_tone(tone, 440, 10);  // 0.55 s
  sound_tone(tone, 660, 1);
  tone.follow_sound();
  EXPECT_GT(seconds_since(played), 0.54);  // heard no earlier than played
  sound_tone(tone, 440, 1000);
  EXPECT_GT(tone.sample_rate(), 0);
  const auto began = std::chrono::steady_clock::now();
  tone.stop_now();  // drops the 55-second tone at once and closes the device
  EXPECT_LT(seconds_since(began), 2.0);
  EXPECT_FALSE(tone.device_open());
  EXPECT_GT(std::filesystem::file_size(home + "/out.wav"), 44u);
}

}  // namespace

namespace {

// What the sound thread gave the device, seen through alsa-lib's calls, so a test waits
// for the sound it means (so much played, a rest) instead of a length of time.
struct Given {
  unsigned channels = 1;
  long frames = 0;       // every frame written
  long sounding = 0;     // frames not silent
  long quiet_since = 0;  // frames of silence since the last one that was not
  int rests = 0;         // drops after a silence: the device came to rest
};
constexpr std::int16_t one_level = 16000;  // of the samples played before a tone
constexpr long per_second = 48000;         // frames of the device
Given given;
Progress device;

void note_written(const std::int16_t* data, long frames) {
  device.note([data, frames] {
    for (long i = 0; i < frames; ++i) {
      const std::int16_t v = data[static_cast<std::size_t>(i) * given.channels];
      given.quiet_since = v == 0 ? given.quiet_since + 1 : 0;
      given.sounding += v != 0;
    }
    given.frames += frames;
  });
}

// The sound thread rests after a tenth of a second of silence; a drop during sound is a
// recall of what was written ahead.
void note_drop() {
  device.note([] { given.rests += given.quiet_since >= per_second / 20; });
}

const AlsaLibrary* watched_alsa() {
  static const AlsaLibrary* real = alsa_library();
  static const AlsaLibrary watched = [] {
    AlsaLibrary a = real ? *real : AlsaLibrary{};
    a.hw_params_set_channels_near = [](snd_pcm_t* pcm, snd_pcm_hw_params_t* hw, unsigned* n) {
      const int result = real->hw_params_set_channels_near(pcm, hw, n);
      device.note([n] { given.channels = *n; });
      return result;
    };
    a.pcm_writei = [](snd_pcm_t* pcm, const void* data, snd_pcm_uframes_t size) {
      const snd_pcm_sframes_t written = real->pcm_writei(pcm, data, size);
      if (written > 0) note_written(static_cast<const std::int16_t*>(data), written);
      return written;
    };
    a.pcm_drop = [](snd_pcm_t* pcm) {
      const int result = real->pcm_drop(pcm);
      note_drop();
      return result;
    };
    return a;
  }();
  return real ? &watched : nullptr;
}

// Waits until what was given satisfies reached(given), asked again at each write and drop.
template <class Reached>
bool device_was_given(Reached&& reached) {
  return device.wait_until([&reached] { return reached(given); });
}

Given given_so_far() {
  return device.read([] { return given; });
}

// The 16-bit samples of a WAV file written by the file plugin.
std::vector<std::int16_t> wav_samples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto data = bytes.find("data");
  std::vector<std::int16_t> out;
  for (std::size_t i = data == std::string::npos ? bytes.size() : data + 8; i + 1 < bytes.size();
       i += 2)
    out.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
  return out;
}

TEST_F(FilePluginHome, SamplesPlayAtTheDeviceRateUntilAToneCutsThem) {
  AlsaToneGenerator tone(steady_tone_clock(), watched_alsa);
  if (!tone.device_ready()) GTEST_SKIP() << "ALSA's file plugin is not available";
  const long start = given_so_far().frames;
  tone.play_samples(std::vector<std::int16_t>(8000, one_level), 8000);  // 1 s at one level
  ASSERT_TRUE(device_was_given([start](const Given& g) {
    return g.frames - start >= per_second * 3 / 10;
  })) << "the device was never given 0.3 s of sound";
  const int rests = given_so_far().rests;
  sound_tone(tone, 440, 1);  // the tone cuts them
  ASSERT_TRUE(device_was_given([rests](const Given& g) { return g.rests > rests; }))
      << "the device never came to rest after the tone";
  tone.stop_now();
  const std::vector<std::int16_t> written = wav_samples(home + "/out.wav");
  std::size_t level = 0, first = written.size(), last = 0;
  for (std::size_t i = 0; i < written.size(); ++i)
    if (written[i] == one_level) {
      ++level;
      first = std::min(first, i);
      last = i;
    }
  EXPECT_GT(level, 0.25 * per_second);  // played from the start, at the device's rate
  // and no more once the tone came (after it, the rest of the second would sound)
  EXPECT_LT(level == 0 ? 0 : last - first + 1, 0.8 * per_second);
}

}  // namespace

namespace {

std::vector<std::int16_t> speech_like() {
  std::vector<std::int16_t> s(48000);  // 2 s at 24 kHz
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(i % 48 < 24 ? 8000 : -8000);
  return s;
}

// In the sound thread's own record: a change asked for in any state is heard within
// 20 ms, a tune written far ahead included.
TEST_F(FilePluginHome, NewSoundAndCutsAreHeardWithinTwentyMilliseconds) {
  AlsaToneGenerator tone(steady_tone_clock(), watched_alsa);
  if (!tone.device_ready()) GTEST_SKIP() << "ALSA's file plugin is not available";
  const auto tune = [&tone] {
    for (int k = 0; k < 6; ++k) sound_tone(tone, 440 + 110 * k, 4);
  };
  // The states the changes come in, each waited for from what the device was given.
  Given at_start;
  const auto at_rest = [&at_start] {
    return device_was_given([&at_start](const Given& g) { return g.rests > at_start.rests; });
  };
  const auto far_into_sound = [&at_start] {  // known sound, written far ahead of the clock
    return device_was_given(
        [&at_start](const Given& g) { return g.frames - at_start.frames >= per_second * 3 / 10; });
  };
  const auto in_silence_after_sound = [&at_start] {  // before the rest
    return device_was_given([&at_start](const Given& g) {
      return g.sounding > at_start.sounding && g.quiet_since >= per_second / 50;
    });
  };
  const struct {
    const char* state;
    std::function<bool()> before;
    std::function<void()> change;
    SoundChange::Kind kind;
  } cases[] = {
      {"speech, the device at rest", at_rest, [&tone] { tone.play_samples(speech_like(), 24000); },
       SoundChange::new_sound},
      {"a cut during speech", far_into_sound, [&tone] { tone.cut_samples(); }, SoundChange::cut},
      {"speech after a tone",
       [&] {
         sound_tone(tone, 440, 2);
         return in_silence_after_sound();
       },
       [&tone] { tone.play_samples(speech_like(), 24000); }, SoundChange::new_sound},
      {"new speech during speech", far_into_sound,
       [&tone] { tone.play_samples(speech_like(), 24000); }, SoundChange::new_sound},
      {"a cut during a tune's last tone",
       [&] {
         tune();
         tone.follow_sound();  // the last tone is heard from here
         return true;
       },
       [&tone] { tone.silence(); }, SoundChange::cut},
      {"a stop during a tune",
       [&] {
         if (!at_rest()) return false;
         tune();  // returns with the last tones queued ahead
         return true;
       },
       [&tone] { tone.stop_now(); }, SoundChange::stop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    at_start = given_so_far();
    ASSERT_TRUE(c.before()) << "the device never reached the state";
    const std::size_t before = tone.changes().size();
    c.change();
    ASSERT_TRUE(device_was_given([&](const Given&) { return tone.changes().size() > before; }))
        << "the change was never heard";
    const SoundChange change = tone.changes().back();
    EXPECT_EQ(change.kind, c.kind);
    EXPECT_GE(change.heard_at - change.asked_at, -0.001);
    EXPECT_LT(change.heard_at - change.asked_at, 0.02);
  }
}

}  // namespace
