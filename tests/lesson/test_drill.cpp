// Whole drills on the scripted terminal: the item screen, answers, the rotation
// rewrite and the end of lesson.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "console/failure.h"
#include "console/files.h"
#include "console/text.h"
#include "lesson/end_of_lesson.h"
#include "lesson/screens.h"
#include "rewards/serenade.h"
#include "tests/lesson/lesson_support.h"
#include "tests/support/app_fixture.h"

namespace {

using namespace lesson_test;

// Tests look for this on row 18 as the sign that control has reached the main menu.
const std::string menu_row = std::string(30, ' ') + "Select by Number";
// The 37 blanks and 39 characters end in column 76, which leaves columns 77 to 79 blank before the
// cursor in column 80.
const std::string continue_prompt =
    std::string(37, ' ') + "Enter R or S or Press ENTER to Continue";

// Drives the program through its real unit prompt with scripted keys. When the script runs out,
// the run ends and the screen stays as the last key left it, which is what the row checks read.
class Drill : public AppFixture {
 protected:
  // Writes the unit file and types its number at the unit prompt, then the keys.
  void start(const std::string& unit, const std::vector<std::string>& lines,
             const std::string& keys) {
    // The file has to exist before the number is typed. A test that calls this again for the same
    // unit gets a fresh file, whatever an earlier drill did to it.
    write_file("UNIT" + unit + ".DAT", crlf(lines));
    terminal.type(unit + "\n" + keys);
    run(Place::unit_prompt);
  }
  // The first presented screen whose row 11 shows this prompt line.
  std::size_t first_screen_asking(const std::string& prompt) {
    for (std::size_t i = 0; i < terminal.presented.size(); ++i)
      if (shown_row(terminal.presented[i], 11) == prompt) return i;
    // Not found is the list's size, so callers check the result against that size before they
    // index with it.
    return terminal.presented.size();
  }
};

TEST_F(Drill, ItemScreenRowByRow) {
  start("5", unit_lines(20, true), "");
  // Index 0 stands for row 1, so expected[10] is row 11, where the prompt line belongs.
  std::vector<std::string> expected(25);
  expected[1] = "Enter M for menu, X for DOS" + std::string(37, ' ') + "Unit #  5";
  expected[3] = "Enter R for rules or S for Sounds";
  expected[5] = "Enter Translation";
  expected[10] = "English 1";
  EXPECT_TRUE(same_rows(expected, rows(1, 25)));
  // The cursor waits three rows below the prompt line, at the place where the entry is typed.
  EXPECT_EQ(console.screen.row, 14);
  EXPECT_EQ(console.screen.column, 1);
}

TEST_F(Drill, WrongAnswerScreenRowByRow) {
  start("301", unit_lines(20, false), "  la  Casa  \n");
  // The list begins at row 11. The entry stays on row 14 as typed, and row 18 shows it with the
  // outer blanks gone but the inner double blank and the capital kept; the answer follows on row
  // 20.
  EXPECT_TRUE(same_rows({"English 1", "", "",
                         "  la  Casa",  // the entry as typed
                         "", "", "",
                         "la  Casa",  // the working entry
                         "", "Spanish 1", "", continue_prompt},
                        rows(11, 22), 11));
  EXPECT_EQ(raw_row(22).substr(76, 3), "   ");
  EXPECT_EQ(console.screen.row, 22);
  EXPECT_EQ(console.screen.column, 80);
}

// The phonetic line takes row 22, where a two-line unit has its prompt, and so moves the prompt
// down to row 23.
TEST_F(Drill, ThreeLineUnitShowsThePhoneticLineAfterTheAnswer) {
  start("5", unit_lines(20, true), "wrong\n");
  EXPECT_EQ(row(20), "Spanish 1");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), "phon 1");
  EXPECT_EQ(row(23), continue_prompt);
}

// With no working entry to show, the answer comes on row 17 instead of row 20, and the prompt on
// row 19 instead of row 22.
TEST_F(Drill, EmptyOrBlankEntryIsNoAnswer) {
  for (const char* entry : {"", "    "}) {
    start("301", unit_lines(20, false), std::string(entry) + "\n");
    EXPECT_EQ(row(17), "Spanish 1") << '"' << entry << '"';
    EXPECT_EQ(row(18), "");
    EXPECT_EQ(row(19), continue_prompt);
    EXPECT_EQ(app.lesson.score, 0);
  }
}

TEST_F(Drill, CorrectAnswerScoresAndShowsPromptAnswerAndPhonetic) {
  std::vector<std::string> lines = unit_lines(20, true);
  // The unit line carries a note and blanks after it, and the typed entry has outer blanks and an
  // accent mark. Both sides must come down to the same text in code page 437 for the answer to
  // count.
  lines[1] = utf8_to_cp437("más (adv.)  ");
  start("5", lines, "  ma's \n");
  EXPECT_EQ(app.lesson.score, 1);
  EXPECT_EQ(app.lesson.item_number, 2);
  EXPECT_EQ(row(11), "English 2") << "no prompt follows a correct answer";

  // The answer display is gone once the next item is drawn, so it is taken from the screen
  // presented just before that one.
  std::size_t next = first_screen_asking("English 2");
  ASSERT_GT(next, 0u);
  ASSERT_LT(next, terminal.presented.size());
  const Screen& shown = terminal.presented[next - 1];  // the answer display through the delay
  // Searches upwards from the bottom, because the item's own prompt line may still stand on row 11
  // and the copy shown again lies below it. The search ends at 0 if there is none, which the
  // assertion after it catches.
  int r = 24;
  while (r > 0 && shown_row(shown, r) != "English 1") --r;
  ASSERT_GT(r, 11) << "the prompt line shown again below the entry";
  EXPECT_EQ(shown_row(shown, r + 1), "");
  EXPECT_EQ(shown_row(shown, r + 2), "");
  EXPECT_EQ(utf8(shown_row(shown, r + 3)), "más");
  EXPECT_EQ(shown_row(shown, r + 4), "");
  EXPECT_EQ(shown_row(shown, r + 5), "phon 1");
}

// The reward leaves the cursor where the answer display begins: below the banner
// (row 20) after odd items, at row 10 after the praise phrase of even ones.
TEST_F(Drill, AnswerDisplayRowsAfterEachKindOfReward) {
  // Two right answers in a row give one odd and one even item, hence both kinds of reward.
  app.settings.flash_control = 5;
  start("5", unit_lines(20, true), "Spanish 1\nSpanish 2\n");
  ASSERT_EQ(app.lesson.score, 2);
  struct Case {
    const char* next_prompt;
    int prompt_row, answer_row, phonetic_row;
    const char* prompt;
    const char* answer;
    const char* phonetic;
  } cases[] = {
      {"English 2", 18, 21, 23, "English 1", "Spanish 1", "phon 1"},  // scrolled up by three
      {"English 3", 11, 14, 16, "English 2", "Spanish 2", "phon 2"},
  };
  // The spacing is the same in both cases: the answer is three rows below the prompt and the
  // phonetic line five, as in 18, 21, 23 and 11, 14, 16. The starting row alone differs.
  for (const Case& c : cases) {
    std::size_t next = first_screen_asking(c.next_prompt);
    ASSERT_LT(next, terminal.presented.size());
    const Screen& shown = terminal.presented[next - 1];
    EXPECT_EQ(shown_row(shown, c.prompt_row), c.prompt);
    EXPECT_EQ(shown_row(shown, c.answer_row), c.answer);
    EXPECT_EQ(shown_row(shown, c.phonetic_row), c.phonetic);
    // Whatever the reward did to the screen, the answer display has to be 80 columns wide.
    EXPECT_EQ(shown.width, 80);
  }
  // Item 2 brings the phrase's delay, and the two answer displays bring one each, which makes
  // three.
  EXPECT_EQ(std::count(clock.waits.begin(), clock.waits.end(), 5000.0), 3)
      << "the phrase's own delay and one after each answer display";
}

TEST_F(Drill, AnswerMustMatchExactly) {
  std::vector<std::string> lines = unit_lines(20, false);
  // A wrong answer needs a second Enter to leave its prompt, a right one does not. Case, a double
  // blank and a full stop each spoil a match, so item 4 alone scores and the drill stands at item
  // 5.
  start("301", lines, "spanish 1\n\nSpanish  2\n\nSpanish 3.\n\nSpanish 4\n");
  EXPECT_EQ(app.lesson.score, 1);
  EXPECT_EQ(app.lesson.item_number, 5);
}

// The letter s in either case turns the direction round; the other values tried, an empty one
// included, leave English as the prompt. The note is stripped from the answer side alone.
TEST_F(Drill, SpanishToEnglishPresentsTheSpanishLine) {
  app.settings.direction = "s";
  std::vector<std::string> lines = unit_lines(20, false);
  lines[0] = "the house (noun)";
  lines[1] = "la casa (f.)";
  start("301", lines, "\n");
  EXPECT_EQ(row(11), "la casa (f.)") << "the prompt keeps its note";
  EXPECT_EQ(row(17), "the house");
  for (const char* direction : {"E", "e", "x", ""}) {
    app.settings.direction = direction;
    start("301", lines, "");
    EXPECT_EQ(row(11), "the house (noun)") << direction;
  }
}

TEST_F(Drill, HelpRequestsOnTheWorkingEntry) {
  write_file("UNIT301.DAT", crlf(unit_lines(20, false)));
  app.selection.unit_text = "301";
  app.selection.unit_number = 301;
  terminal.type("301\n");
  // Loads the unit and stops at its first item when the script runs out. The lines after it then
  // place the lesson at item 3 with a score of 2, so a wrongly reset or advanced counter would
  // show.
  run(Place::unit_prompt);
  app.lesson.item_number = 3;
  app.lesson.score = 2;
  // clang-format off
  struct Case {
    const char* keys;
    Place place;
  } cases[] = {
      {"  r\n", Place::rules_screen}, {"R\n", Place::rules_screen},
      {" s\n", Place::phonetic_guide}, {"S\n", Place::phonetic_guide},
      {"x y\nr\n", Place::rules_screen},  // at the prompt after a wrong answer
      {"\n s \n", Place::phonetic_guide},
  };
  // clang-format on
  for (const Case& c : cases) {
    terminal.type(c.keys);
    // Calls the screen function directly, without the run loop, so the returned place shows where
    // control would go next.
    EXPECT_EQ(show_item_screen(app), c.place) << c.keys;
    EXPECT_EQ(app.lesson.item_number, 3) << c.keys;
    EXPECT_EQ(app.lesson.score, 2) << c.keys;
  }
  terminal.type("r \n");  // a blank last: compared as "r"
  // With the blank last, the entry is an ordinary wrong answer, so the function goes on to its
  // prompt and runs out of keys there. No run loop is present to turn the exception into an
  // Ending.
  EXPECT_THROW(show_item_screen(app), ScriptEnd);
  EXPECT_EQ(row(18), "r");
  EXPECT_EQ(row(20), "Spanish 3");

  terminal.type("Spanish 3\n");  // after a help screen the item counts when answered
  EXPECT_EQ(show_item_screen(app), Place::item_screen);
  EXPECT_EQ(app.lesson.item_number, 4);
  EXPECT_EQ(app.lesson.score, 3);
}

TEST_F(Drill, HelpScreensReturnToTheSameItemForAnotherTry) {
  // Wrong answer, rules screen, Enter to come back: the script ends on item 1 again, with the
  // earlier entry cleared from row 14. The later right answer still scores.
  start("301", unit_lines(20, false), "wrong\nr\n\n");
  EXPECT_EQ(row(11), "English 1");
  EXPECT_EQ(row(14), "") << "the item screen drawn anew";
  terminal.type("  s\nr\nSpanish 1\n");  // the guide's first screen, R back at once
  run(Place::item_screen);
  EXPECT_EQ(app.lesson.score, 1);
  EXPECT_EQ(app.lesson.item_number, 2);
  EXPECT_EQ(row(11), "English 2");
}

// The help letters are recognised after the outer blanks are trimmed, but M and X must stand alone
// as typed. So " x" is a wrong answer, while "x" ends the program, both at the item and at the
// prompt after a wrong answer.
TEST_F(Drill, EscapeCheckSeesTheEntryAsTyped) {
  start("301", unit_lines(20, false), " x\n");
  EXPECT_EQ(row(18), "x") << "no escape: compared as x";
  EXPECT_EQ(row(22), continue_prompt);

  terminal.type("x\n");
  EXPECT_EQ(run(Place::item_screen), Ending::program_ended);
  terminal.type("wrong\nX\n");
  EXPECT_EQ(run(Place::item_screen), Ending::program_ended);
  terminal.type("m\n");
  run(Place::item_screen);
  EXPECT_EQ(row(18), menu_row);
}

TEST_F(Drill, ShortUnitAsksTwentyItemsWithEmptyPrompts) {
  // Two items use up the unit's lines, yet the drill moves on to item 3 with an empty prompt. Row
  // 2 is checked to show that this is still an item screen and not a blank one.
  start("301", unit_lines(2, false), unanswered(2));
  EXPECT_EQ(app.lesson.item_number, 3);
  EXPECT_EQ(row(11), "");
  EXPECT_EQ(row(2).substr(0, 27), "Enter M for menu, X for DOS");
  terminal.type("\n");
  run(Place::item_screen);
  EXPECT_EQ(row(17), "") << "the empty answer line";
  EXPECT_EQ(row(19), continue_prompt);
}

// The rewritten file after a whole drill: the two halves exchanged.
TEST_F(Drill, RotationRewriteAfterTheTwentiethItem) {
  struct Case {
    const char* unit;
    int lines;
  } cases[] = {{"5", 60}, {"301", 40}, {"41", 60}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = numbered_lines(c.lines);
    start(c.unit, lines, unanswered(20));
    // The halves are of lines, not items: 60 lines come back as 31 to 60 and then 1 to 30, and 40
    // lines as 21 to 40 and then 1 to 20.
    int half = c.lines / 2;
    std::string expected = crlf(joined(slice(lines, half + 1, c.lines), slice(lines, 1, half)));
    EXPECT_EQ(read_file(std::string("UNIT") + c.unit + ".DAT"), expected) << c.unit;
    EXPECT_EQ(app.selection.stage, 0) << c.unit;
    // The count has moved past the twentieth item and is not put back on the way to the score
    // screen.
    EXPECT_EQ(app.lesson.item_number, 21);
  }
}

TEST_F(Drill, MultiplesOfTwentyAreNeverWritten) {
  std::string bytes = crlf(numbered_lines(60));
  start("40", numbered_lines(60), unanswered(20));
  EXPECT_EQ(read_file("UNIT40.DAT"), bytes);
  EXPECT_EQ(app.selection.stage, 2) << "the stage is left as it was";
  // The score screen still follows; its text starts after 15 blanks, hence the offset.
  EXPECT_EQ(row(10).substr(15, 10), "Hay una se");
}

TEST_F(Drill, FiftySevenLinesComeBackAsSixty) {
  std::vector<std::string> lines = numbered_lines(57);
  start("5", lines, unanswered(20));
  std::vector<std::string> expected = joined(slice(lines, 31, 57), {"", "", ""});
  expected = joined(expected, slice(lines, 1, 30));
  EXPECT_EQ(read_file("UNIT5.DAT"), crlf(expected));
}

TEST_F(Drill, RepeatingDrillsTheLoadedItemsAndRotatesOnce) {
  std::vector<std::string> lines = unit_lines(20, true);
  // What one rotation leaves. A second one would bring back the original order, so comparing with
  // this after two and again after three drills tells one rewrite from several.
  std::string once = crlf(joined(slice(lines, 31, 60), slice(lines, 1, 30)));
  start("5", lines, "Spanish 1\n" + unanswered(19) + "R\n");
  EXPECT_EQ(read_file("UNIT5.DAT"), once);
  EXPECT_EQ(row(11), "English 1") << "the loaded order, not the file's";
  EXPECT_EQ(app.lesson.score, 0);
  // Finishes the repeat, asks for another and finishes that as well, all without loading the unit
  // again.
  terminal.type(unanswered(20) + "r\n" + unanswered(20));
  run(Place::item_screen);
  EXPECT_EQ(read_file("UNIT5.DAT"), once);
  EXPECT_EQ(row(10), std::string(15, ' ') + "Hay una serenata si hay 15+ correcto.  Su marca es 0");
}

TEST_F(Drill, LeavingMidDrillLeavesTheFileAlone) {
  std::string bytes = crlf(unit_lines(20, true));
  // Twelve items are done and M is typed at the thirteenth; the rewrite belongs to the end of the
  // twentieth, so nothing has been written yet.
  start("5", unit_lines(20, true), unanswered(12) + "M\n");
  EXPECT_EQ(read_file("UNIT5.DAT"), bytes);
  EXPECT_EQ(row(18), menu_row);
}

// Another program's import, an editor or another drill changed the file during the
// drill: the rewrite leaves the newer file, and the drill goes on to its score.
TEST_F(Drill, AFileChangedDuringTheDrillIsNotRewritten) {
  const std::string newer = crlf(numbered_lines(40));
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string left;  // empty: no file
  } cases[] = {
      {"replaced", [&] { replace_file("UNIT5.DAT", newer); }, newer},
      {"written in place", [&] { std::ofstream("UNIT5.DAT", std::ios::binary) << newer; }, newer},
      {"removed", [] { std::filesystem::remove("UNIT5.DAT"); }, ""},
  };
  for (const Case& c : cases) {
    // Stops at item 20 with the unit loaded. The file is changed at this point, and the two Enters
    // typed next finish the item and bring on the moment of the rewrite.
    start("5", unit_lines(20, true), unanswered(19));
    c.change();
    terminal.type("\n\n");
    run(Place::item_screen);
    EXPECT_EQ(row(10),
              std::string(15, ' ') + "Hay una serenata si hay 15+ correcto.  Su marca es 0")
        << c.name;
    // A missing file reads as empty here, which is what the removed case expects: the drill must
    // not create the file again.
    EXPECT_EQ(std::filesystem::exists("UNIT5.DAT") ? read_file("UNIT5.DAT") : "", c.left) << c.name;
    // The stage ends at 0 just as after a real rewrite, although nothing was written.
    EXPECT_EQ(app.selection.stage, 0) << c.name;
  }
}

TEST_F(Drill, FailedRewriteGoesToRecoveryWithoutTheScore) {
  start("5", unit_lines(20, true), unanswered(19));
  std::filesystem::remove("UNIT5.DAT");
  std::filesystem::create_directory("UNIT5.DAT");   // the rename over it is refused
  // Without the new stamp, the directory would count as a changed file and the rewrite would be
  // skipped, so the failure under test would not happen.
  app.lesson.file_stamp = file_stamp("UNIT5.DAT");  // as if read so: only the write fails
  terminal.type("\n\n");
  run(Place::item_screen);
  EXPECT_EQ(row(10).substr(26, 11), "Error type=");
  // Looks through the presented screens, not just the last, so a score screen shown briefly before
  // the error would be noticed too.
  for (const Screen& s : terminal.presented)
    EXPECT_EQ(row_text(s, 10).find("Hay una serenata"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("UNIT5.DAT"));
}

TEST_F(Drill, LongLinesWrapAndTheDrillStillWorks) {
  std::vector<std::string> lines = unit_lines(20, false);
  lines[0] = std::string(10000, 'p');
  lines[1] = std::string(300, 'a');
  // The entry is cut at 255 characters and cannot equal the 300-character answer, so item 1 is
  // wrong and needs its second Enter. Item 2 scores, and 18 more items complete the drill.
  start("301", lines, std::string(300, 'a') + "\n\n" + "Spanish 2\n" + unanswered(18));
  EXPECT_EQ(app.lesson.score, 1) << "a 300-character answer cannot be typed in 255";
  // The long lines reach the rewritten file whole, however they were wrapped on the screen.
  EXPECT_EQ(read_file("UNIT301.DAT"), crlf(joined(slice(lines, 21, 40), slice(lines, 1, 20))));
}

TEST_F(Drill, ScoreScreenRowByRow) {
  app.lesson.score = 14;
  EXPECT_EQ(run(Place::end_of_lesson), Ending::script_ran_out);
  EXPECT_EQ(row(10),
            std::string(15, ' ') + "Hay una serenata si hay 15+ correcto.  Su marca es 14");
  EXPECT_EQ(row(11), "");
  EXPECT_EQ(row(12), std::string(15, ' ') + "Press ENTER to Continue");
  EXPECT_EQ(row(13), "");
  EXPECT_EQ(row(14), std::string(15, ' ') + "Or Enter R to repeat this lesson");
  EXPECT_EQ(console.screen.row, 14);
  // The last line's text ends in column 47, 15 blanks and 32 characters, and the cursor waits in
  // column 50.
  EXPECT_EQ(console.screen.column, 50);
  // At 14, one below the mark, Enter goes straight to the menu without an offer.
  terminal.type("\n");
  run(Place::end_of_lesson);
  EXPECT_EQ(row(18), menu_row) << "14 earns no serenade";
}

TEST_F(Drill, FifteenCorrectEarnsTheSerenadeOffer) {
  std::string keys;
  for (int k = 1; k <= 15; ++k) keys += "Spanish " + std::to_string(k) + "\n";
  // Fifteen right and five unanswered make up the twenty items, and the last Enter leaves the
  // score screen. The offer appears below the score rows, on rows 16 and 18.
  start("301", unit_lines(20, false), keys + unanswered(5) + "\n");
  EXPECT_EQ(app.lesson.score, 15);
  EXPECT_EQ(row(15), "");
  EXPECT_EQ(row(16), std::string(15, ' ') + "¡Zav!  ¡Zav!  Su progreso le gana una serenata");
  EXPECT_EQ(row(17), "");
  EXPECT_EQ(row(18),
            std::string(15, ' ') + "Press ENTER to Continue or Enter S to Skip the music  ?");
  EXPECT_EQ(console.screen.row, 18);
  EXPECT_EQ(console.screen.column, 72);
  // The first Enter answers the score screen again and the s answers the offer.
  terminal.type("\ns\n");
  run(Place::end_of_lesson);
  EXPECT_EQ(row(18), menu_row);
  EXPECT_TRUE(tone.tones.empty()) << "S skips the music";
}

TEST_F(Drill, EscapeKeysAtTheScoreScreen) {
  // A score that earns the serenade shows that M still leaves from the score screen, and lets X be
  // tried one prompt later, at the offer itself.
  app.lesson.score = 20;
  terminal.type("M\n");
  run(Place::end_of_lesson);
  EXPECT_EQ(row(18), menu_row);
  terminal.type("\nX\n");
  EXPECT_EQ(run(Place::end_of_lesson), Ending::program_ended);
}

// Units up to 7 take the first tune, up to 14 the second and the rest the third. The number is
// compared unrounded: 7.5 is already past 7 and gives tune 2.
TEST(SerenadeTune, ByUnitNumber) {
  struct Case {
    float unit;
    int tune;
  } cases[] = {{1, 1}, {7, 1}, {7.5f, 2}, {8, 2}, {14, 2}, {14.5f, 3}, {15, 3}, {301, 3}};
  for (const Case& c : cases) EXPECT_EQ(serenade_tune(c.unit), c.tune) << c.unit;
}

// The tones of the serenade after a lesson are those of the tune its unit number chooses.
TEST_F(Drill, SerenadePlaysTheTuneOfTheUnit) {
  struct Case {
    float unit;
    int tune;
  } cases[] = {{7, 1}, {8, 2}, {14, 2}, {15, 3}, {301, 3}};
  for (const Case& c : cases) {
    app.settings.music_speed = 33;
    app.lesson.score = 15;
    app.selection.unit_number = c.unit;
    // The recorder keeps adding tones, so those of the previous case must go before this one
    // plays.
    tone.tones.clear();
    terminal.type("\nR\n");  // R at the serenade prompt plays it too
    EXPECT_NE(run(Place::end_of_lesson), Ending::program_ended);
    EXPECT_EQ(row(18), menu_row) << c.unit;

    RecordingToneGenerator direct_tone;
    RecordingClock direct_clock;
    // A second App with its own recorder and clock plays the tune directly, at the same settings.
    // Comparing the two recordings tests which tune is chosen without listing any notes.
    App direct{console, direct_tone, direct_clock};
    direct.settings = app.settings;
    EXPECT_EQ(play_serenade(direct, c.tune), Place::main_menu);
    EXPECT_FALSE(tone.tones.empty()) << c.unit;
    EXPECT_EQ(tone.tones, direct_tone.tones) << c.unit;
  }
}

// The test above compares recordings, so it could not notice a wrong choice if two tunes were
// alike. This one makes sure that they differ.
TEST_F(Drill, TheThreeTunesDiffer) {
  app.settings.music_speed = 33;
  std::vector<Tone> tunes[3];
  for (int t = 1; t <= 3; ++t) {
    tone.tones.clear();
    play_serenade(app, t);
    // Tunes count from 1 and the array from 0.
    tunes[t - 1] = tone.tones;
  }
  EXPECT_NE(tunes[0], tunes[1]);
  EXPECT_NE(tunes[1], tunes[2]);
  EXPECT_NE(tunes[0], tunes[2]);
}

}  // namespace
