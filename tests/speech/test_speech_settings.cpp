// ZAV_SPEECH and the speech options of ZAV.
#include <gtest/gtest.h>

#include <cstdlib>

#include "speech/speech_settings.h"
#include "speech/speech_start.h"

namespace {

// Gives the pair a named type, which the loop over a braced list in WrittenValueReadsBack needs to
// deduce its element type.
SpeechSettings settings(const char* voice, int rate) { return {voice, rate}; }

TEST(SpeechVariable, UnsetOrEmptyIsOff) {
  // The cast gives both elements the type const char*; a bare nullptr beside a string literal
  // would leave the list without a common type.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    SpeechRequest request = read_speech_variable(value);
    EXPECT_FALSE(request.speech);
    EXPECT_EQ(request.refused, "");
  }
}

// A part left out keeps its default, so "rate=80" still gives es-419 and "voice=es" still gives
// 175. The parts may come in either order, and a comma at the end adds no part. The rates 80 and
// 450 are the two ends of the range and are both taken.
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
    // The assertion guards the dereference below. It leaves the whole test, so the cases after a
    // failing one are not tried.
    ASSERT_TRUE(request.speech) << c.value;
    EXPECT_EQ(*request.speech, c.speech) << c.value;
    EXPECT_EQ(request.refused, "") << c.value;
  }
}

// 79 and 451 lie one step outside the limits that the test above accepts. One bad part voids the
// whole value: in "voice=es,loud" the good voice does not turn speech on.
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
      // Shown escaped: the message goes to the learner's terminal.
      {"voice=\x1b[2J", "voice name '\\e[2J' holds characters no voice name has"},
      {"rate=1\r", "speech rate '1\\r' is not a whole number from 80 to 450"},
      {"\x1b]0;x\x07", "ZAV_SPEECH part '\\e]0;x\\x07' is not voice=NAME or rate=WORDS_PER_MINUTE"},
  };
  for (const Case& c : cases) {
    SpeechRequest request = read_speech_variable(c.value);
    EXPECT_FALSE(request.speech) << c.value;
    EXPECT_EQ(request.refused, c.refused);
  }
}

// Guards the agreement between writer and reader: a change to the format in speech_variable must
// be matched in read_speech_variable.
TEST(SpeechVariable, WrittenValueReadsBack) {
  for (const SpeechSettings& s : {settings("es-419", 175), settings("es+m2", 95)}) {
    // The temporary string lives until the end of this full expression, so the pointer from
    // c_str() is valid throughout the call.
    SpeechRequest request = read_speech_variable(speech_variable(s).c_str());
    ASSERT_TRUE(request.speech);
    EXPECT_EQ(*request.speech, s);
  }
}

// Through the command line of ZAV, as its main reads it.
TEST(SpeechOptions, FillTheSettingsOrRefuse) {
  struct Case {
    std::vector<std::string> args;
    std::optional<SpeechSettings> speech;
    std::string refusal;  // the first line on standard error; empty when taken
  } cases[] = {
      {{}, std::nullopt, ""},
      {{"--speak"}, settings("es-419", 175), ""},
      {{"--voice", "es"}, settings("es", 175), ""},
      {{"--speech-rate=200", "--speak"}, settings("es-419", 200), ""},
      {{"--speech-rate", "300", "--voice", "es+f2"}, settings("es+f2", 300), ""},
      {{"--speech-rate", "fast"},
       std::nullopt,
       "ZAV: option '--speech-rate': 'fast' refused: not a whole number from 80 to 450"},
      {{"--speech-rate", "79"},
       std::nullopt,
       "ZAV: option '--speech-rate': '79' refused: not a whole number from 80 to 450"},
      {{"--voice", "a b"},
       std::nullopt,
       "ZAV: option '--voice': 'a b' refused: holds characters no voice name has"},
      {{"--voice"}, std::nullopt, "ZAV: option '--voice' needs a value (NAME)"},
      {{"--speak=yes"}, std::nullopt, "ZAV: option '--speak' takes no value"},
  };
  for (const Case& c : cases) {
    // A fresh optional for each case keeps settings taken in one case from showing up in the next.
    std::optional<SpeechSettings> speech;
    CommandLineOutcome outcome = read_command_line({"ZAV", "", speech_options(speech)}, c.args);
    // Without a newline, find gives npos and substr takes the whole text, so empty output yields
    // an empty first line, which is what a taken command line must give.
    std::string first_line = outcome.err.substr(0, outcome.err.find('\n'));
    EXPECT_EQ(first_line, c.refusal) << c.args.size();
    // Taken options leave the exit status unset, meaning the program goes on; a refusal sets it to
    // 2.
    EXPECT_EQ(outcome.exit_status, c.refusal.empty() ? std::nullopt : std::optional<int>(2));
    // After a refusal the settings are not compared, so the nullopt in those rows of the table is
    // only a filler.
    if (c.refusal.empty()) {
      EXPECT_EQ(speech, c.speech);
    }
  }
}

TEST(SpeechOptions, ListedInTheHelp) {
  std::optional<SpeechSettings> speech;
  CommandLineOutcome outcome = read_command_line({"ZAV", "", speech_options(speech)}, {"--help"});
  // The blank that ends each text makes the match stop at the end of the option or its value name,
  // so a longer word beginning the same way would not pass.
  for (const char* shown : {"--speak ", "--voice NAME ", "--speech-rate WORDS_PER_MINUTE "})
    EXPECT_NE(outcome.out.find(shown), std::string::npos) << shown;
  // Asking for help must not turn speech on as a side effect.
  EXPECT_FALSE(speech);
}

// A refused request says so in one line and drops the variable, so the lesson program
// started again after the information pages, screen in use, stays quiet about it.
TEST(SpeechStart, RefusedRequestIsOneLineAndDropsTheVariable) {
  // The last argument, 1, replaces a value the environment already holds, so the outcome does not
  // depend on the shell that runs the tests.
  setenv(speech_variable_name, "rate=9", 1);
  // Capture has to begin before start_speech writes, and the matching GetCapturedStderr call both
  // ends it and hands over the text.
  testing::internal::CaptureStderr();
  EXPECT_EQ(start_speech(std::getenv(speech_variable_name)), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "speech is off: speech rate '9' is not a whole number from 80 to 450\n");
  // A null pointer shows that the variable is gone, not merely set to an empty value.
  EXPECT_EQ(std::getenv(speech_variable_name), nullptr);
}

}  // namespace
