// The drill with speech on: which line is said, when, and what cuts it.
#include <gtest/gtest.h>

#include "console/text.h"
#include "speech/drill_speech.h"
#include "speech/speaker.h"
#include "tests/lesson/lesson_support.h"
#include "tests/support/app_fixture.h"

namespace {

using namespace lesson_test;

// Each text it is given, with the screen the terminal showed at that moment; the
// samples are one per byte of the text.
class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(const ScriptedTerminal& terminal) : terminal_(terminal) {}
  Utterance synthesize(const std::string& text) override {
    said.push_back(text);
    shown.push_back(terminal_.presented.empty() ? Screen{} : terminal_.presented.back());
    return {std::vector<std::int16_t>(text.size()), 22050};
  }
  std::vector<std::string> said;
  std::vector<Screen> shown;

 private:
  const ScriptedTerminal& terminal_;
};

std::string play(const std::string& text) {
  return "play " + std::to_string(text.size()) + " at 22050";
}

class SpokenDrill : public AppFixture {
 protected:
  SpokenDrill() { app.speaker = &speaker; }
  void start(const std::vector<std::string>& lines, const std::string& keys) {
    write_file("UNIT5.DAT", crlf(lines));
    terminal.type("5\n" + keys);
    run(Place::unit_prompt);
  }
  // Whether the screen showed this text (UTF-8) on some row.
  static bool shows(const Screen& screen, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
      if (utf8(shown_row(screen, r)) == text) return true;
    return false;
  }
  RecordingSpeaker speaker{terminal};
};

std::vector<std::string> spanish_unit() {
  std::vector<std::string> lines = unit_lines(20, true);
  lines[1] = utf8_to_cp437("¿Qué tal? (informal)");
  lines[4] = utf8_to_cp437("Sí, señor");
  return lines;
}

TEST_F(SpokenDrill, EnglishToSpanishSaysTheAnswerOnceItIsShown) {
  app.settings.flash_control = 1;
  start(spanish_unit(), "wrong\n\n" + utf8_to_cp437("Si', sen~or") + "\nSpanish 3\n");
  ASSERT_EQ(app.lesson.score, 2);
  // Wrong, then correct after the banner and after the praise phrase.
  EXPECT_EQ(speaker.said, (std::vector<std::string>{"¿Qué tal?", "Sí, señor", "Spanish 3"}));
  for (std::size_t i = 0; i < speaker.said.size(); ++i)
    EXPECT_TRUE(shows(speaker.shown[i], speaker.said[i])) << "drawn before it is said: " << i;
  EXPECT_EQ(speaker.shown[2].width, 80) << "after the phrase, with the answer display";
  // Each item screen cuts what is still playing; each answer cuts and plays.
  EXPECT_EQ(tone.samples_log,
            (std::vector<std::string>{"cut", "cut", play("¿Qué tal?"), "cut", "cut",
                                      play("Sí, señor"), "cut", "cut", play("Spanish 3"), "cut"}));
}

TEST_F(SpokenDrill, SpanishToEnglishSaysThePromptWithoutItsNote) {
  app.settings.direction = "S";
  start(spanish_unit(), "wrong\n\nEnglish 2\n");
  ASSERT_EQ(app.lesson.score, 1);
  // Item 1: its prompt only (the English answer is not said); item 2: its prompt, and
  // again when the correct answer shows it; item 3: its prompt.
  EXPECT_EQ(speaker.said,
            (std::vector<std::string>{"¿Qué tal?", "Sí, señor", "Sí, señor", "Spanish 3"}));
  EXPECT_EQ(utf8(shown_row(speaker.shown[0], 11)), "¿Qué tal? (informal)");
}

TEST_F(SpokenDrill, LinesWithNothingToSayOnlyCut) {
  std::vector<std::string> lines = unit_lines(20, false);
  lines[1] = "?!...";
  lines[3] = "";
  start(lines, "\n\n\n\n");
  EXPECT_TRUE(speaker.said.empty());
  EXPECT_EQ(tone.samples_log, (std::vector<std::string>(5, "cut")));
}

TEST_F(SpokenDrill, LeavingForTheMenuCuts) {
  start(spanish_unit(), "\nM\n");
  ASSERT_EQ(speaker.said, (std::vector<std::string>{"¿Qué tal?"}));
  EXPECT_EQ(tone.samples_log, (std::vector<std::string>{"cut", "cut", play("¿Qué tal?"), "cut"}));
}

// Speech on presents the screen once more before each line is said; apart from those
// screens the two runs show the same ones.
TEST_F(SpokenDrill, SpeechOffTouchesNoSampleAndNoScreen) {
  std::vector<Screen> spoken_run;
  for (Speaker* on : {static_cast<Speaker*>(&speaker), static_cast<Speaker*>(nullptr)}) {
    app.speaker = on;
    terminal.presented.clear();
    tone.samples_log.clear();
    console.screen = Screen{};
    app.random = Random{};
    start(spanish_unit(), "wrong\n\nSpanish 2\nM\n");
    if (on) spoken_run = terminal.presented;
  }
  EXPECT_TRUE(tone.samples_log.empty());
  ASSERT_EQ(speaker.said.size(), 2u) << "only from the run with speech on";
  std::size_t matched = 0;
  for (const Screen& screen : spoken_run)
    if (matched < terminal.presented.size() && screen == terminal.presented[matched]) ++matched;
  EXPECT_EQ(matched, terminal.presented.size());
  EXPECT_EQ(spoken_run.size(), terminal.presented.size() + speaker.said.size());
}

}  // namespace
