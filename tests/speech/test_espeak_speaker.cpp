// The real engine, synthesizing to memory.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <random>

#include "console/text.h"
#include "speech/speaker.h"
#include "speech/speech_text.h"

namespace {

// Tests in this fixture need the real engine, so a machine without its library skips them instead
// of failing. The probe closes its handle at once.
class Espeak : public ::testing::Test {
 protected:
  void SetUp() override {
    void* library = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
    // GTEST_SKIP returns from SetUp, so dlclose never gets a null handle and the test body does
    // not run.
    if (!library) GTEST_SKIP() << "libespeak-ng.so.1 is not installed";
    dlclose(library);
  }
  // The cast comes before the division, so 11025 samples at 22050 give 0.5 and not 0.
  static double seconds(const Utterance& u) { return double(u.samples.size()) / u.sample_rate; }
};

TEST_F(Espeak, SaysASpanishLineAtTheRateAsked) {
  SpeakerOpening slow = open_espeak_speaker({"es-419", 80});
  ASSERT_TRUE(slow.speaker) << slow.problem;
  const std::string line = speech_text(utf8_to_cp437("¿Cómo se llama usted?"));
  Utterance slowly = slow.speaker->synthesize(line);
  // The first speaker is destroyed before the second is opened, so the two never exist together in
  // this test.
  slow.speaker.reset();
  SpeakerOpening fast = open_espeak_speaker({"es-419", 320});
  ASSERT_TRUE(fast.speaker) << fast.problem;
  Utterance quickly = fast.speaker->synthesize(line);
  EXPECT_EQ(quickly.sample_rate, 22050);
  EXPECT_GT(seconds(quickly), 0.4);
  // 320 is four times 80, but only a factor of two is asked for, which leaves room for parts of
  // the sound that do not shrink in proportion.
  EXPECT_GT(seconds(slowly), 2 * seconds(quickly));
  int peak = 0;
  // Widening to int first lets the lowest sample, -32768, have an absolute value that fits.
  for (std::int16_t s : quickly.samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_GT(peak, 3000) << "a voice, not silence";
}

TEST_F(Espeak, UnsayableAndJunkLinesComeBackAtOnce) {
  SpeakerOpening opening = open_espeak_speaker({});
  ASSERT_TRUE(opening.speaker) << opening.problem;
  EXPECT_TRUE(opening.speaker->synthesize("").samples.empty());
  // The fixed seed makes the 20 lines of 255 bytes the same on each run, so a failure can be
  // repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::string junk(255, ' ');
    for (char& c : junk) c = char(random() % 256);
    // The samples are not checked, because random bytes may or may not leave something to say.
    opening.speaker->synthesize(speech_text(junk));  // no crash, no hang
  }
  EXPECT_FALSE(opening.speaker->synthesize("hola").samples.empty()) << "still speaking after junk";
}

TEST_F(Espeak, MissingVoiceIsAProblem) {
  SpeakerOpening no_voice = open_espeak_speaker({"zz-nowhere", 175});
  EXPECT_FALSE(no_voice.speaker);
  EXPECT_EQ(no_voice.problem, "no voice zz-nowhere (espeak-ng-data)");
}

}  // namespace
