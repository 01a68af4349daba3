// The sound_tone contract on the silent generator, run on a virtual clock, and the
// waits of the generators on the machine's clock.
#include <gtest/gtest.h>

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
  sound_tone(tone, 440, 65535.4);      // rounds to 65535: still allowed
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

// Starts a tone, then one more while `signal` comes from another thread after 50 ms;
// returns the seconds the second call took (a stop ends it with EndProgram).
double second_call_seconds(ToneGenerator& tone, double ticks, void (*signal)()) {
  sound_tone(tone, 440, ticks);
  std::thread from([signal] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    signal();
  });
  const auto began = std::chrono::steady_clock::now();
  try {
    sound_tone(tone, 660, 1);
  } catch (const EndProgram&) {
  }
  from.join();
  return seconds_since(began);
}

// A stop request ends the wait for a 55-second tone at once. The stop flag cannot be
// taken back, so this runs in a child process.
void expect_stop_ends_the_wait(ToneGenerator& tone) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(second_call_seconds(tone, 1000, request_stop) < 5 ? 0 : 1),
              ::testing::ExitedWithCode(0), "");
}

// Any other wake-up is the key loop's: the tone before is still waited for.
void expect_other_wakeups_keep_the_wait(ToneGenerator& tone) {
  // 20 ticks: 1.1 s, of which a device hands the next tone ahead by at most 0.35 s.
  EXPECT_GT(second_call_seconds(tone, 20, wake_up), 0.5);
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
    std::ofstream(home + "/.asoundrc") << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n"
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
  SilentToneGenerator tone;
  expect_stop_ends_the_wait(tone);
  expect_other_wakeups_keep_the_wait(tone);
}

TEST_F(FilePluginHome, TheDeviceOpensWithTheFirstToneAndOnlyAStopSignalEndsItsWait) {
  AlsaToneGenerator tone;
  EXPECT_FALSE(tone.device_open());  // nothing opened before a tone
  expect_stop_ends_the_wait(tone);
  expect_other_wakeups_keep_the_wait(tone);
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

// The 16-bit samples of a WAV file written by the file plugin.
std::vector<std::int16_t> wav_samples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto data = bytes.find("data");
  std::vector<std::int16_t> out;
  for (std::size_t i = data == std::string::npos ? bytes.size() : data + 8; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
  return out;
}

TEST_F(FilePluginHome, SamplesPlayAtTheDeviceRateUntilAToneCutsThem) {
  AlsaToneGenerator tone;
  if (!tone.device_ready()) GTEST_SKIP() << "ALSA's file plugin is not available";
  tone.play_samples(std::vector<std::int16_t>(8000, 16000), 8000);  // 1 s at one level
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  sound_tone(tone, 440, 1);  // the tone cuts them
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  tone.stop_now();
  const double rate = 48000;
  std::size_t level = 0;
  for (std::int16_t v : wav_samples(home + "/out.wav")) level += v == 16000;
  EXPECT_GT(level, 0.25 * rate);  // played from the start, at the device's rate
  EXPECT_LT(level, 0.8 * rate);   // and no more once the tone came
}

}  // namespace

namespace {

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::vector<std::int16_t> speech_like() {
  std::vector<std::int16_t> s(48000);  // 2 s at 24 kHz
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(i % 48 < 24 ? 8000 : -8000);
  return s;
}

// In the sound thread's own record: a change asked for in any state is heard within
// 20 ms, a tune written far ahead included.
TEST_F(FilePluginHome, NewSoundAndCutsAreHeardWithinTwentyMilliseconds) {
  AlsaToneGenerator tone;
  if (!tone.device_ready()) GTEST_SKIP() << "ALSA's file plugin is not available";
  const auto tune = [&tone] {
    for (int k = 0; k < 6; ++k) sound_tone(tone, 440 + 110 * k, 4);
  };
  const struct {
    const char* state;
    std::function<void()> before, change;
    SoundChange::Kind kind;
  } cases[] = {
      {"speech, the device at rest", [] { pause_ms(1300); },
       [&tone] { tone.play_samples(speech_like(), 24000); }, SoundChange::new_sound},
      {"a cut during speech", [] { pause_ms(300); }, [&tone] { tone.cut_samples(); },
       SoundChange::cut},
      {"speech after a tone",
       [&tone] {
         sound_tone(tone, 440, 2);
         tone.follow_sound();
         pause_ms(150);
       },
       [&tone] { tone.play_samples(speech_like(), 24000); }, SoundChange::new_sound},
      {"new speech during speech", [] { pause_ms(300); },
       [&tone] { tone.play_samples(speech_like(), 24000); }, SoundChange::new_sound},
      {"a cut during a tune's last tone",
       [&] {
         tune();
         tone.follow_sound();
         pause_ms(50);
       },
       [&tone] { tone.silence(); }, SoundChange::cut},
      {"a stop during a tune",
       [&] {
         pause_ms(200);
         tune();
         pause_ms(300);
       },
       [&tone] { tone.stop_now(); }, SoundChange::stop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    c.before();
    const std::size_t before = tone.changes().size();
    c.change();
    pause_ms(100);
    const std::vector<SoundChange> changes = tone.changes();
    ASSERT_GT(changes.size(), before);
    const SoundChange& change = changes.back();
    EXPECT_EQ(change.kind, c.kind);
    EXPECT_GE(change.heard_at - change.asked_at, -0.001);
    EXPECT_LT(change.heard_at - change.asked_at, 0.02);
  }
}

}  // namespace
