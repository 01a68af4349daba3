// The sound_tone contract on the silent generator, run on a virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "console/failure.h"
#include "rewards/tone_generator.h"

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

}  // namespace
