// The device generator's sound thread against a stand-in for alsa-lib: an open or a
// write that never returns, a device that fails or is missing. The drill's waits run on
// a virtual clock, so what it waits for is exact.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <vector>

#include "sound/alsa_tone.h"
#include "sound/tone_generator.h"
#include "tests/support/progress.h"

namespace {

constexpr double tick = 5.0 / 91.0;

// Time moves only when the drill sleeps; the sound thread reads it too.
class VirtualClock : public ToneClock {
 public:
  double now() override { return t.load(); }
  bool sleep_until(double seconds) override {
    std::lock_guard lock(m);
    sleeps.push_back(seconds);
    if (seconds > t.load()) t = seconds;
    return true;
  }
  std::vector<double> taken() {
    std::lock_guard lock(m);
    return sleeps;
  }
  std::atomic<double> t{100};

 private:
  std::mutex m;
  std::vector<double> sleeps;
};

// How the stand-in library behaves; one test at a time sets it.
struct Behaviour {
  enum class Open { works, fails, hangs } open = Open::works;
  enum class Write { works, fails, hangs } write = Write::works;
  bool missing = false;     // no library at all
  bool drop_holds = false;  // the first drop returns only once let go
};
Behaviour behaviour;

// The stand-in's calls that the tests wait for, kept under progress's mutex.
struct Calls {
  int hanging = 0;        // calls inside hang()
  bool released = false;  // the calls that hang may return
  int opens = 0;          // that worked
  int closes = 0;
  int drops = 0;
  bool drop_released = false;  // the drop that holds may return
  int writes = 0;              // that worked
};
Calls seen;
// Never destroyed: a thread left behind may still note a call while the process exits.
Progress& progress = *new Progress;

int hang() {
  progress.note([] { ++seen.hanging; });
  progress.wait_until([] { return seen.released; }, 3600);
  progress.note([] { --seen.hanging; });
  return -EIO;
}

// Lets every call that hangs return and waits until each has and every device opened is
// closed (a thread's last call), so no thread left behind still calls the stand-in when
// the next test sets it.
struct ReleaseAtEnd {
  ReleaseAtEnd() {
    progress.note([] { seen = {}; });
  }
  ~ReleaseAtEnd() {
    progress.note([] { seen.released = seen.drop_released = true; });
    EXPECT_TRUE(progress.wait_until([] { return seen.hanging == 0 && seen.opens == seen.closes; }))
        << "a thread left behind did not end once let go";
    behaviour = {};
  }
};

int some;  // what the stand-in's handles point at
template <typename T>
T* handle() {
  return reinterpret_cast<T*>(&some);
}

const AlsaLibrary* stand_in() {
  static const AlsaLibrary calls = [] {
    AlsaLibrary a{};
    a.pcm_open = [](snd_pcm_t** pcm, const char*, snd_pcm_stream_t, int) {
      if (behaviour.open == Behaviour::Open::hangs) return hang();
      if (behaviour.open == Behaviour::Open::fails) return -ENOENT;
      *pcm = handle<snd_pcm_t>();
      progress.note([] { ++seen.opens; });
      return 0;
    };
    a.pcm_close = [](snd_pcm_t*) {
      progress.note([] { ++seen.closes; });
      return 0;
    };
    a.pcm_nonblock = [](snd_pcm_t*, int) { return 0; };
    a.hw_params_malloc = [](snd_pcm_hw_params_t** p) {
      *p = handle<snd_pcm_hw_params_t>();
      return 0;
    };
    a.hw_params_free = [](snd_pcm_hw_params_t*) {};
    a.hw_params_any = [](snd_pcm_t*, snd_pcm_hw_params_t*) { return 0; };
    a.hw_params_set_access = [](snd_pcm_t*, snd_pcm_hw_params_t*, snd_pcm_access_t) { return 0; };
    a.hw_params_set_format = [](snd_pcm_t*, snd_pcm_hw_params_t*, snd_pcm_format_t) { return 0; };
    a.hw_params_set_channels_near = [](snd_pcm_t*, snd_pcm_hw_params_t*, unsigned*) { return 0; };
    a.hw_params_set_rate_resample = [](snd_pcm_t*, snd_pcm_hw_params_t*, unsigned) { return 0; };
    a.hw_params_set_rate_near = [](snd_pcm_t*, snd_pcm_hw_params_t*, unsigned*, int*) { return 0; };
    a.hw_params_set_period_size_near = [](snd_pcm_t*, snd_pcm_hw_params_t*, snd_pcm_uframes_t*,
                                          int*) { return 0; };
    a.hw_params_set_buffer_size_near = [](snd_pcm_t*, snd_pcm_hw_params_t*, snd_pcm_uframes_t*) {
      return 0;
    };
    a.hw_params = [](snd_pcm_t*, snd_pcm_hw_params_t*) { return 0; };
    a.sw_params_malloc = [](snd_pcm_sw_params_t** p) {
      *p = handle<snd_pcm_sw_params_t>();
      return 0;
    };
    a.sw_params_free = [](snd_pcm_sw_params_t*) {};
    a.sw_params_current = [](snd_pcm_t*, snd_pcm_sw_params_t*) { return 0; };
    a.sw_params_set_start_threshold = [](snd_pcm_t*, snd_pcm_sw_params_t*, snd_pcm_uframes_t) {
      return 0;
    };
    a.sw_params_set_avail_min = [](snd_pcm_t*, snd_pcm_sw_params_t*, snd_pcm_uframes_t) {
      return 0;
    };
    a.sw_params = [](snd_pcm_t*, snd_pcm_sw_params_t*) { return 0; };
    a.pcm_prepare = [](snd_pcm_t*) { return 0; };
    a.pcm_drop = [](snd_pcm_t*) {
      int drop = 0;
      progress.note([&drop] { drop = ++seen.drops; });
      if (behaviour.drop_holds && drop == 1)
        progress.wait_until([] { return seen.drop_released; }, 3600);
      return 0;
    };
    a.pcm_writei = [](snd_pcm_t*, const void*, snd_pcm_uframes_t size) -> snd_pcm_sframes_t {
      if (behaviour.write == Behaviour::Write::hangs) return hang();
      if (behaviour.write == Behaviour::Write::fails) return -EIO;
      progress.note([] { ++seen.writes; });
      return static_cast<snd_pcm_sframes_t>(size);
    };
    a.poll_descriptors_count = [](snd_pcm_t*) { return 0; };
    a.poll_descriptors = [](snd_pcm_t*, pollfd*, unsigned) { return 0; };
    return a;
  }();
  return behaviour.missing ? nullptr : &calls;
}

double seconds_of(void (*call)(AlsaToneGenerator&), AlsaToneGenerator& tone) {
  const auto began = std::chrono::steady_clock::now();
  call(tone);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Waits until the generator no longer reaches a device: the thread has closed the one it
// opened, and an open still going on has ended.
bool device_gone(AlsaToneGenerator& tone, bool opens) {
  if (opens && !progress.wait_until([] { return seen.closes > 0; })) return false;
  return !tone.device_ready();
}

TEST(SoundThread, AnOpenThatNeverReturnsHoldsTheDrillNoLongerThanATone) {
  ReleaseAtEnd release;
  behaviour.open = Behaviour::Open::hangs;
  VirtualClock clock;
  AlsaToneGenerator tone(clock, stand_in);
  // The first tone waits for the open at most its own time: two ticks.
  const double first = seconds_of([](AlsaToneGenerator& t) { sound_tone(t, 440, 2); }, tone);
  EXPECT_GT(first, 2 * tick - 0.01);
  EXPECT_LT(first, 2 * tick + 0.2);
  EXPECT_FALSE(tone.device_open());
  ASSERT_TRUE(progress.wait_until([] { return seen.hanging > 0; })) << "the thread never opened";
  // The timeline goes on on the clock: the next tones are handed ahead as on a device.
  sound_tone(tone, 660, 20);
  EXPECT_TRUE(clock.taken().empty());  // the tone before ends within the hand-ahead
  sound_tone(tone, 880, 1);
  ASSERT_EQ(clock.taken().size(), 1u);
  EXPECT_NEAR(clock.taken()[0], 100 + 22 * tick - 0.4, 1e-4);
  // Speech asks for a second at most, then hears there is no device.
  const double ready =
      seconds_of([](AlsaToneGenerator& t) { EXPECT_FALSE(t.device_ready()); }, tone);
  EXPECT_LT(ready, 1.3);
  // The stop leaves the thread in its library call, and the program can end at once.
  EXPECT_LT(seconds_of([](AlsaToneGenerator& t) { t.stop_now(); }, tone), 0.4);
  EXPECT_TRUE(sound_thread_abandoned());
  // From then on the silent generator keeps the time, and the device is not tried again.
  const double now = clock.t;
  sound_tone(tone, 440, 1);
  sound_tone(tone, 440, 1);
  ASSERT_EQ(clock.taken().size(), 2u);
  EXPECT_NEAR(clock.taken()[1], now + tick, 1e-4);
  EXPECT_FALSE(tone.device_ready());
}

TEST(SoundThread, AWriteThatNeverReturnsIsLeftBehindAtTheStop) {
  ReleaseAtEnd release;
  behaviour.write = Behaviour::Write::hangs;
  AlsaToneGenerator tone(steady_tone_clock(), stand_in);
  sound_tone(tone, 440, 10);
  EXPECT_TRUE(tone.device_open());
  ASSERT_TRUE(progress.wait_until([] { return seen.hanging > 0; })) << "the thread never wrote";
  EXPECT_LT(seconds_of([](AlsaToneGenerator& t) { t.stop_now(); }, tone), 0.4);
  EXPECT_FALSE(tone.device_open());
}

// Sound asked for while the thread drops the device to let it rest is heard: the thread
// does not go to sleep over it.
TEST(SoundThread, SoundAskedForWhileTheDeviceIsLaidToRestIsHeard) {
  ReleaseAtEnd release;
  behaviour.drop_holds = true;
  AlsaToneGenerator tone(steady_tone_clock(), stand_in);
  ASSERT_TRUE(tone.device_ready());
  ASSERT_TRUE(progress.wait_until([] { return seen.drops > 0; }))
      << "the device never came to rest";  // after a tenth of a second of silence
  const std::size_t before = tone.changes().size();
  tone.play_samples(std::vector<std::int16_t>(800, 1000), 8000);
  progress.note([] { seen.drop_released = true; });
  EXPECT_TRUE(progress.wait_until([&] { return tone.changes().size() > before; }))
      << "the samples asked for during the drop were never heard";
}

// Without a device the timeline goes on in the silent generator: every wait exactly as
// the silent generator's own, also when the device fails on its first write.
TEST(SoundThread, WithoutADeviceTheSilentGeneratorKeepsTheTime) {
  const std::vector<std::pair<int, double>> tune = {{440, 2}, {32767, 1}, {660, 0.5}, {880, 1}};
  VirtualClock reference_clock;
  SilentToneGenerator reference(reference_clock);
  for (const auto& [f, d] : tune) sound_tone(reference, f, d);
  const struct {
    const char* name;
    Behaviour behaviour;
  } cases[] = {
      {"no library", {Behaviour::Open::works, Behaviour::Write::works, true}},
      {"the open fails", {Behaviour::Open::fails, Behaviour::Write::works, false}},
      {"the first write fails", {Behaviour::Open::works, Behaviour::Write::fails, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseAtEnd release;
    behaviour = c.behaviour;
    VirtualClock clock;
    AlsaToneGenerator tone(clock, stand_in);
    sound_tone(tone, tune[0].first, tune[0].second);
    const bool opens = !c.behaviour.missing && c.behaviour.open == Behaviour::Open::works;
    ASSERT_TRUE(device_gone(tone, opens));
    for (std::size_t i = 1; i < tune.size(); ++i) sound_tone(tone, tune[i].first, tune[i].second);
    const std::vector<double> sleeps = clock.taken(), expected = reference_clock.taken();
    ASSERT_EQ(sleeps.size(), expected.size());
    // The first tone may start after the little silence the thread wrote before it came
    // (16 ms at most); from there every wait is the silent generator's own.
    const double late = sleeps[0] - expected[0];
    EXPECT_GT(late, -1e-4);
    EXPECT_LT(late, 0.0161);
    for (std::size_t i = 1; i < sleeps.size(); ++i)
      EXPECT_NEAR(sleeps[i] - late, expected[i], 1e-4) << i;
  }
}

}  // namespace
