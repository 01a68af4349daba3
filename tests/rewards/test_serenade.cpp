// The serenade: the tunes as heard, the tempo rules, their errors and the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

#include "console/failure.h"
#include "rewards/serenade.h"
#include "rewards/tunes.h"
#include "tests/support/app_fixture.h"

namespace {

// The tunes as written down, frequency/ticks, 0 for a rest.
const char* const written_tunes[3] = {
    // Tune 1.
    "100/1 0/1 100/1 0/1 100/1 0/1 130/2 0/1 165/1 0/1 390/1 0/1 390/1 0/1 "
    "390/1 0/1 525/2 0/1 660/4 0/1 520/1 0/1 520/1 0/1 495/1 0/1 495/1 0/1 "
    "440/1 0/1 440/1 0/1 390/1 0/2 100/1 0/1 100/1 0/1 100/1 0/1 125/2 0/1 "
    "145/1 0/1 390/1 0/1 390/1 0/1 390/1 0/1 495/2 0/1 590/4 0/1 390/1 0/1 "
    "440/1 0/1 390/1 0/1 350/1 0/1 330/1 0/1 295/1 0/1 260/2 0/1 "
    "390/1 0/1 390/1 0/1 390/1 0/1 520/2 0/1 660/1 0/1 100/1 0/1 100/1 0/1 "
    "100/1 0/1 130/2 0/1 165/4 0/1 130/1 0/1 130/1 0/1 120/1 0/1 120/1 0/1 "
    "110/1 0/1 110/1 0/1 100/2 0/1 390/1 0/1 390/1 0/1 390/1 0/1 495/2 0/1 "
    "590/1 0/1 100/1 0/1 100/1 0/1 100/1 0/1 120/2 0/1 145/4 0/1 195/1 0/1 "
    "220/1 0/1 195/1 0/1 175/1 0/1 165/1 0/1 145/1 0/1 130/6 0/1 ",
    // Tune 2.
    "525/2 700/2 0/2 525/2 700/2 0/2 525/2 700/6 0/4 525/2 700/2 785/2 "
    "700/2 660/4 700/2 785/2 0/8 525/2 660/2 0/2 525/2 660/2 0/2 525/2 "
    "660/6 0/4 525/2 660/2 700/2 660/2 590/4 660/2 700/2 0/6 1050/2 990/2 "
    "1050/2 880/2 830/2 880/2 700/2 660/2 700/2 525/2 0/4 440/2 470/2 "
    "525/2 590/2 660/2 700/2 660/2 880/2 935/2 785/2 0/4 935/2 880/2 935/2 "
    "785/2 740/2 785/2 660/2 625/2 660/2 525/2 0/4 1050/2 990/2 1050/2 "
    "1180/2 1050/2 935/2 880/2 785/2 700/6 ",
    // Tune 3.
    "330/2 0/1 410/2 0/1 495/2 0/1 330/2 0/1 410/2 0/1 495/2 0/1 440/2 0/1 "
    "525/2 0/1 495/2 0/1 440/2 0/1 390/2 0/1 350/2 0/1 165/2 0/1 205/2 0/1 "
    "245/2 0/1 165/2 0/1 205/2 0/1 245/2 0/1 220/2 0/1 260/2 0/1 245/2 0/1 "
    "220/2 0/1 195/2 0/1 175/2 0/1 165/2 0/6 125/1 0/1 660/1 0/4 "
    "660/1 0/1 700/1 0/1 660/1 0/1 590/1 0/1 "
    "525/1 0/1 495/1 0/1 220/2 0/1 260/2 0/1 330/2 0/1 590/1 0/1 "
    "700/1 0/1 590/1 0/1 525/1 0/1 495/1 0/1 440/1 0/1 195/2 "
    "0/1 220/2 0/1 295/2 0/1 525/1 0/1 590/1 0/1 525/1 0/1 495/1 "
    "0/1 440/1 0/1 390/1 0/1 175/2 0/1 220/2 0/1 260/2 0/1 495/1 "
    "0/1 525/1 0/1 495/1 0/1 440/1 0/1 390/1 0/1 350/1 0/1 165/2 "
    "0/1 205/2 0/1 220/2 0/1 "
    "330/2 0/1 410/2 0/1 495/2 0/1 330/2 0/1 410/2 0/1 495/2 0/1 440/2 0/1 "
    "525/2 0/1 495/2 0/1 440/2 0/1 390/2 0/1 350/2 0/1 165/2 0/1 205/2 0/1 "
    "245/2 0/1 165/2 0/1 205/2 0/1 245/2 0/1 220/2 0/1 260/2 0/1 245/2 0/1 "
    "220/2 0/1 195/2 0/1 175/2 0/1 165/2 0/4 125/1 0/1 660/1 "};

// Reads the text of tune 1, 2 or 3 by stream extraction, which skips the blanks and stops at the
// end of the text or at the first pair it cannot read. "100/1 0/1" gives {100, 1} and {0, 1}. A
// rest keeps frequency 0 here, so a caller comparing with what was heard has to turn it into 32767
// first.
std::vector<Tone> written(int tune) {
  std::vector<Tone> pairs;
  std::istringstream in(written_tunes[tune - 1]);
  int frequency, ticks;
  // Takes the '/' between the two numbers, so that the next extraction starts at the ticks.
  char slash;
  while (in >> frequency >> slash >> ticks) pairs.push_back({frequency, double(ticks)});
  return pairs;
}

// Both helpers set the speed themselves and empty the tone record first, so tunes and tempos can
// follow one another in a loop without hearing the run before.
class Serenade : public AppFixture {
 protected:
  std::vector<Tone> play(int tune, float speed) {
    tone.tones.clear();
    clock.waits.clear();
    app.settings.music_speed = speed;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a vector.
    EXPECT_EQ(play_serenade(app, tune), Place::main_menu);
    return tone.tones;
  }
  // The error number play_serenade raises, 0 for none.
  int failure(int tune, float speed) {
    tone.tones.clear();
    app.settings.music_speed = speed;
    try {
      // The place returned is dropped, as only the exception counts here. Anything thrown that is
      // not a Failure passes through and fails the test.
      play_serenade(app, tune);
    } catch (const Failure& f) {
      return f.number;
    }
    return 0;
  }
};

TEST(Tunes, LengthsTicksAndPauses) {
  struct Case {
    int tune;
    std::size_t pairs;
    int ticks;
    int pause;
  } cases[] = {{1, 136, 164, 2000}, {2, 76, 188, 3000}, {3, 179, 252, 2000}};
  for (const Case& c : cases) {
    const Tune& t = tune_table(c.tune);
    EXPECT_EQ(t.pairs.size(), c.pairs);
    EXPECT_EQ(std::accumulate(t.pairs.begin(), t.pairs.end(), 0,
                              [](int sum, const TunePair& p) { return sum + p.ticks; }),
              c.ticks);
    EXPECT_EQ(t.pause_counts, c.pause);
    // A mistyped pair would end the reading early and show here as a short count; the pair-by-pair
    // comparisons in the other tests rely on this copy.
    EXPECT_EQ(written(c.tune).size(), c.pairs) << "the written copy in this test";
  }
}

// At the nominal tempo every pair sounds as written, each rest a silence of its length.
TEST_F(Serenade, NominalTempoPlaysTheTunesAsWritten) {
  for (int tune = 1; tune <= 3; ++tune) {
    std::vector<Tone> expected = written(tune);
    for (Tone& t : expected)
      if (t.frequency == 0) t.frequency = 32767;
    // Speed 33 leaves durations unchanged, since a stored duration is played for ticks * 33 /
    // speed.
    EXPECT_EQ(play(tune, 33), expected) << "tune " << tune;
    EXPECT_EQ(clock.waits, std::vector<double>{tune == 2 ? 3000.0 : 2000.0});
  }
  EXPECT_EQ(play(3, 33).back(), (Tone{660, 1}));
  EXPECT_EQ(play(2, 33).back(), (Tone{700, 6}));
}

// The order matters: tune 3 fills 179 entries, then tune 2 overwrites only the first 76. Tune 2
// begins 525/2 700/2 0/2, so index 1 holds 525 and index 3 its first rest; its 17th pair is 0/8.
TEST_F(Serenade, ReadingPassFillsTheNoteTablesFromIndex1) {
  play(3, 33);
  play(2, 33);
  EXPECT_EQ(app.notes.note_freq[1], 525);
  EXPECT_EQ(app.notes.note_freq[3], 32767) << "a rest";
  EXPECT_EQ(app.notes.note_ticks[17], 8);
  EXPECT_EQ(app.notes.note_freq[179], 660) << "tune 3 left it above tune 2's 76 pairs";
}

// Stored durations 1, 2, 4, 6 and 8 ticks at other tempos: a real quotient for tunes
// 1 and 2, whole ticks truncated for tune 3 (where 0 cuts the tone off).
TEST_F(Serenade, TempoRules) {
  // At speed 20 a stored 2 becomes 2 * 33 / 20 = 3.3 ticks in tunes 1 and 2, and 3 in tune 3. The
  // fractions are float literals because the comparison below is exact, and 3.3f widened to double
  // is not the double 3.3.
  struct Case {
    float speed;
    std::vector<std::pair<int, double>> tunes_1_2;  // stored -> played
    std::vector<std::pair<int, double>> tune_3;
  } cases[] = {
      {66, {{1, 0.5}, {2, 1}, {4, 2}, {6, 3}, {8, 4}}, {{1, 0}, {2, 1}, {4, 2}, {6, 3}}},
      {20,
       {{1, 1.65f}, {2, 3.3f}, {4, 6.6f}, {6, 9.9f}, {8, 13.2f}},
       {{1, 1}, {2, 3}, {4, 6}, {6, 9}}},
      {33, {{1, 1}, {2, 2}, {4, 4}, {6, 6}, {8, 8}}, {{1, 1}, {2, 2}, {4, 4}, {6, 6}}},
      {1, {{1, 33}, {8, 264}}, {{1, 33}, {6, 198}}},
      {20.5f, {}, {{1, 1}, {2, 3}}},  // 20.5 rounds to 20
  };
  for (const Case& c : cases) {
    for (int tune = 1; tune <= 3; ++tune) {
      std::vector<Tone> heard = play(tune, c.speed);
      std::vector<Tone> stored = written(tune);
      // Fatal, because the loop below indexes both vectors with the same i.
      ASSERT_EQ(heard.size(), stored.size());
      const auto& rule = tune == 3 ? c.tune_3 : c.tunes_1_2;
      for (std::size_t i = 0; i < heard.size(); ++i) {
        auto found = std::find_if(rule.begin(), rule.end(),
                                  [&](auto& r) { return r.first == stored[i].ticks; });
        // A rule may list only some durations, or none: the speed 20.5 case has an empty list for
        // tunes 1 and 2, so there only the number of pairs is compared.
        if (found == rule.end()) continue;
        SCOPED_TRACE(testing::Message()
                     << "speed " << c.speed << " tune " << tune << " pair " << i + 1);
        // Reached at speed 66 in tune 3, where 1 * 33 / 66 = 0.5 truncates to 0. The frequency is
        // then 0 as well, for notes and rests alike, not the note's own or a rest's 32767.
        if (found->second == 0) {
          EXPECT_EQ(heard[i], (Tone{0, 0})) << "a silence call";
        } else {
          EXPECT_EQ(heard[i].ticks, found->second);
          EXPECT_EQ(heard[i].frequency, stored[i].frequency == 0 ? 32767 : stored[i].frequency);
        }
      }
    }
  }
}

// The longest stored duration is the 8-tick rest in tune 2, and 8 * 33 / 1 = 264; the 6-tick notes
// reach only 198.
TEST_F(Serenade, LongestToneAtSpeed1IsTune2sRest) {
  double longest = 0;
  for (int tune = 1; tune <= 3; ++tune)
    for (const Tone& t : play(tune, 1)) longest = std::max(longest, t.ticks);
  EXPECT_EQ(longest, 264);
}

// Nothing sounds when the first pair already fails.
TEST_F(Serenade, BadTemposFailAtTheFirstPair) {
  // clang-format off
  struct Case {
    int tune;
    float speed;
    // 0 means the tune plays through. Tune 3 rounds its speed to a whole number first: 0.5 and
    // -0.5 become 0 and raise 11, while 0.6 becomes 1 and plays. Tune 1 divides by the speed as it
    // is: at 0.0005 one tick becomes 66000, past the 65535 limit, but at 0.004 even its 6-tick
    // note is only 49500.
    int number;
  } cases[] = {
      {3, 0, 11},     {3, 0.5f, 11},  {3, -0.5f, 11}, {1, 0, 11},      {2, 0, 11},
      {1, -1, 5},     {2, -33, 5},    {3, -1, 5},     {1, 0.0005f, 5}, {3, 0.6f, 0},
      {1, 0.004f, 0}, {3, 3e9f, 6},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(failure(c.tune, c.speed), c.number) << "tune " << c.tune << " speed " << c.speed;
    // The cases with number 0 do sound, so silence is asked only of those that fail.
    if (c.number != 0) {
      EXPECT_TRUE(tone.tones.empty());
    }
  }
}

TEST_F(Serenade, ZeroSpeedInTune3ShowsError11ThenTheMainMenu) {
  app.settings.music_speed = 0;
  // Stands in for the program's own handling: the number caught is stored where the recovery
  // screen finds it, and the key is queued before run so that the screen has its answer.
  app.error_number = failure(3, 0);
  terminal.type("\n");
  run(Place::recovery);
  EXPECT_TRUE(tone.tones.empty());
  ASSERT_GE(terminal.presented.size(), 2u);
  // The menu has replaced the message by the time run returns, so the message is searched for
  // among all the screens presented. The 42 columns compared are 26 blanks and the 16 characters
  // of the text.
  bool message_shown = false;
  for (const Screen& s : terminal.presented)
    if (row_text(s, 10).substr(0, 42) == std::string(26, ' ') + "Error type=  11 ")
      message_shown = true;
  EXPECT_TRUE(message_shown);
  EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number");
}

// The end-of-lesson screen stays: nothing printed or cleared, and it is shown first.
TEST_F(Serenade, LeavesTheScreenAsItWas) {
  print_text(console, "Score 17", true);
  // A copy, since console.screen is the live grid that the serenade could change.
  Screen before = console.screen;
  play(2, 33);
  EXPECT_EQ(console.screen, before);
  ASSERT_FALSE(terminal.presented.empty());
  EXPECT_EQ(terminal.presented.back(), before);
}

}  // namespace
