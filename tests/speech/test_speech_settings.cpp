// ZAV_SPEECH and the speech options of ZAV.
#include <gtest/gtest.h>

#include "speech/speech_settings.h"

namespace {

SpeechSettings settings(const char* voice, int rate) { return {voice, rate}; }

TEST(SpeechVariable, UnsetOrEmptyIsOff) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    SpeechRequest request = read_speech_variable(value);
    EXPECT_FALSE(request.speech);
    EXPECT_EQ(request.refused, "");
  }
}

TEST(SpeechVariable, ValuesTurnSpeechOn) {
  struct Case {
    const char* value;
    SpeechSettings speech;
  } cases[] = {
      {"on", settings("es-419", 175)},
      {"voice=es", settings("es", 175)},
      {"rate=80", settings("es-419", 80)},
      {"voice=es+f3,rate=450", settings("es+f3", 450)},
      {"rate=120,voice=es_ES,", settings("es_ES", 120)},
  };
  for (const Case& c : cases) {
    SpeechRequest request = read_speech_variable(c.value);
    ASSERT_TRUE(request.speech) << c.value;
    EXPECT_EQ(*request.speech, c.speech) << c.value;
    EXPECT_EQ(request.refused, "") << c.value;
  }
}

TEST(SpeechVariable, RefusedValuesLeaveSpeechOffAndSayWhy) {
  struct Case {
    const char* value;
    const char* refused;
  } cases[] = {
      {"rate=79", "speech rate '79' is not a whole number from 80 to 450"},
      {"rate=451", "speech rate '451' is not a whole number from 80 to 450"},
      {"rate=12x", "speech rate '12x' is not a whole number from 80 to 450"},
      {"voice=", "voice name '' holds characters no voice name has"},
      {"voice=../../x", "voice name '../../x' holds characters no voice name has"},
      {"voice=es,loud", "ZAV_SPEECH part 'loud' is not voice=NAME or rate=WORDS_PER_MINUTE"},
  };
  for (const Case& c : cases) {
    SpeechRequest request = read_speech_variable(c.value);
    EXPECT_FALSE(request.speech) << c.value;
    EXPECT_EQ(request.refused, c.refused);
  }
}

TEST(SpeechVariable, WrittenValueReadsBack) {
  for (const SpeechSettings& s : {settings("es-419", 175), settings("es+m2", 95)}) {
    SpeechRequest request = read_speech_variable(speech_variable(s).c_str());
    ASSERT_TRUE(request.speech);
    EXPECT_EQ(*request.speech, s);
  }
}

TEST(SpeechOptions, EachOptionTakesItsValue) {
  struct Case {
    std::vector<std::string> args;
    int taken;
    std::optional<SpeechSettings> speech;
    std::string refused;
  } cases[] = {
      {{"--speak", "--voice"}, 1, settings("es-419", 175), ""},
      {{"--voice", "es", "x"}, 2, settings("es", 175), ""},
      {{"--speech-rate", "200"}, 2, settings("es-419", 200), ""},
      {{"--voice"}, 1, settings("es-419", 175), "--voice needs a value"},
      {{"--speech-rate", "fast"}, 2, settings("es-419", 175),
       "speech rate 'fast' is not a whole number from 80 to 450"},
      {{"--voice", "a b"}, 2, settings("es-419", 175),
       "voice name 'a b' holds characters no voice name has"},
      {{"--help"}, 0, std::nullopt, ""},
      {{}, 0, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    std::optional<SpeechSettings> speech;
    std::string refused;
    EXPECT_EQ(take_speech_option(c.args, speech, refused), c.taken);
    EXPECT_EQ(speech, c.speech);
    EXPECT_EQ(refused, c.refused);
  }
}

TEST(SpeechOptions, LaterOptionsAddToEarlierOnes) {
  std::vector<std::string> args = {"--speech-rate", "300", "--voice", "es"};
  std::optional<SpeechSettings> speech;
  std::string refused;
  ASSERT_EQ(take_speech_option(args, speech, refused), 2);
  ASSERT_EQ(take_speech_option(std::span(args).subspan(2), speech, refused), 2);
  EXPECT_EQ(speech, settings("es", 300));
}

}  // namespace
