// The parameter screens on the scripted terminal: every row, the entries' effects on the
// settings and the bytes saved to ZAV.DAT.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/support/app_fixture.h"

namespace {

// A text starting at the given column.
std::string at(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

// The contrast screen shows the same words at the same column, but on row 13. Finding them on row
// 18 is therefore what tells the tests that a run has come back to the main menu.
const std::string main_menu_row18 = at(31, "Select by Number");

// Settings, screen and current directory last for a whole test, so a second walk starts with
// whatever numbers and colours the first one left behind. Tests that need known values set them
// first.
class Parameters : public AppFixture {
 protected:
  // Every row of the screen shown now must be the given one, or blank.
  void expect_screen(const std::map<int, std::string>& rows) {
    // Rows count from 1 and the vector from 0, hence r - 1. Rows not named in the map stay empty
    // strings, so text left over from an earlier screen makes the comparison fail.
    std::vector<std::string> expected(25);
    for (const auto& [r, text] : rows) expected[r - 1] = text;
    EXPECT_TRUE(same_rows(expected, AppFixture::rows(1, 25)));
  }
  // Goes straight to the parameter screens, past start-up and title, so no settings file is read.
  // The keys hold one line per prompt; when they run out, the screen stays as it was at the prompt
  // still waiting, ready to be inspected.
  Ending walk(const std::string& keys) {
    terminal.type(keys);
    return run(Place::parameters);
  }
};

const std::map<int, std::string> colour_screen = {
    {7, at(28, "COLOR OPTIONS FOR PRINT")},
    {9, at(34, "0 = Black")},
    {10, at(34, "1 = Blue")},
    {11, at(34, "2 = Green")},
    {12, at(34, "3 = Cyan")},
    {13, at(34, "4 = Red")},
    {14, at(34, "5 = Magenta")},
    {15, at(34, "6 = Yellow")},
    {16, at(34, "7 = White")},
    {19, at(30, "Select by Number or")},
    {20, at(21, "Press ENTER to Ignore (White on Black)")},
};

// clang-format off
const std::map<int, std::string> contrast_screen = {
    {7, at(29, "CONTRAST COLOR OPTIONS")},
    {9, at(34, "1 = CYAN")},
    {10, at(34, "2 = MAGNENTA")},
    {11, at(34, "3 = WHITE")},
    {13, at(31, "Select by Number")},
};
// clang-format on

std::map<int, std::string> reward_screen(const std::string& number) {
  // The number brings its own sign column: " 5" gives two blanks after "is", while "-3" gives one.
  return {
      {10, at(18, "Your Computer Speed Affects The Time The Reward")},
      {11, at(20, "For a Correct Answer Remains on the Screen")},
      {12, at(24, "The Present Control Number is " + number)},
      {13, at(19, "Enter a Lower Value for a Shorter Flash Time")},
      {14, at(19, "Enter a Higher Value for a Longer Flash Time")},
      {16, at(25, "Enter a Number (from 1 to 100)")},
  };
}

std::map<int, std::string> music_screen(const std::string& number) {
  // No blank stands before the number here, so the sign column of " 33" is all that separates it
  // from "now".
  return {
      {10, at(20, "Your Computer Speed may affect the music")},
      {11, at(20, "The Music Speed Control Number is now" + number)},
      {13, at(18, "Enter a Number less than 33 for slower Music")},
      {14, at(18, "Enter a Number more than 33 for faster Music")},
  };
}

std::map<int, std::string> direction_screen(const std::string& mode) {
  return {
      {10, at(19, "Program is now in " + mode + " Mode")},
      {12, at(21, "Enter E for English to Spanish Mode or")},
      {13, at(21, "Enter S for Spanish to English Mode")},
  };
}

TEST_F(Parameters, EachScreenRowByRowWithItsEntryColumn) {
  // The order is foreground, background, reward time, music speed, direction, the same as in the
  // saved file.
  app.settings = {7, 0, 5, 33, "S"};
  walk("");
  expect_screen(colour_screen);
  // The expected rows hold no trailing blanks, so the blank after the prompt is checked on the raw
  // row. The text starts at column 21 and takes 39 columns with that blank, which puts the cursor
  // at 21 + 39 = 60.
  EXPECT_EQ(raw_row(20).substr(20, 39), "Press ENTER to Ignore (White on Black) ");
  EXPECT_EQ(console.screen.row, 20);
  EXPECT_EQ(console.screen.column, 60);

  walk("2\n");
  expect_screen(contrast_screen);
  EXPECT_EQ(raw_row(13).substr(30, 18), "Select by Number  ");
  EXPECT_EQ(console.screen.column, 49);

  walk("2\n3\n");
  expect_screen(reward_screen(" 5"));
  EXPECT_EQ(raw_row(16).substr(24, 32), "Enter a Number (from 1 to 100)  ");
  EXPECT_EQ(console.screen.row, 16);
  EXPECT_EQ(console.screen.column, 57);

  walk("2\n3\n5\n");
  expect_screen(music_screen(" 33"));
  EXPECT_EQ(raw_row(14).substr(17, 46), "Enter a Number more than 33 for faster Music  ");
  EXPECT_EQ(console.screen.row, 14);
  EXPECT_EQ(console.screen.column, 64);

  // Each walk answers one prompt more than the last. This one stops at the direction screen, which
  // names the mode from the "S" stored at the top of the test.
  walk("2\n3\n5\n33\n");
  expect_screen(direction_screen("Spanish to English"));
  EXPECT_EQ(raw_row(13).substr(20, 37), "Enter S for Spanish to English Mode  ");
  EXPECT_EQ(console.screen.row, 13);
  EXPECT_EQ(console.screen.column, 58);
}

TEST_F(Parameters, SaveWritesTheFileAndReturnsToTheMainMenu) {
  // Keys answer colour, contrast, reward time, music speed and direction in turn; ENTER alone on
  // the first screen leaves out the contrast answer. Numbers are saved by value, so 1e2 becomes
  // 100, and fractions are kept. Only the colour shown is rounded, halves to the even number: 3.5
  // shows as 4 and .5 as 0.
  struct Case {
    const char* keys;
    const char* saved;
    int fore, back;
  } cases[] = {
      {"4\n1\n2.5\n500\ns\n", "4,1,2.5,500,\"s\"\r\n", 4, 1},
      {"\n1\n1\n\n", "7,0,1,1,\"E\"\r\n", 7, 0},  // ENTER alone: white on black, "E"
      {"3.5\n3\n100\n33.5\nE\n", "3.5,3,100,33.5,\"E\"\r\n", 4, 3},  // shown as colour 4
      {".5\n2\n1e2\n1E+03\ne\n", ".5,2,100,1000,\"e\"\r\n", 0, 2},
  };
  for (const Case& c : cases) {
    // A fresh screen keeps the menu text and colours of the case before from satisfying this one's
    // checks.
    console.screen = Screen{};
    EXPECT_EQ(walk(c.keys), Ending::script_ran_out) << c.keys;
    EXPECT_EQ(read_file("ZAV.DAT"), c.saved) << c.keys;
    EXPECT_EQ(row(18), main_menu_row18) << c.keys;
    EXPECT_EQ(cell(1, 1).fore, c.fore) << c.keys;
    EXPECT_EQ(cell(1, 1).back, c.back) << c.keys;
  }
}

TEST_F(Parameters, EnterAloneOnTheColourScreenSkipsTheContrastScreen) {
  app.settings = {1, 3, 5, 33, "E"};
  // The screen starts in blue on cyan like the settings, so white on black can only come from the
  // ENTER.
  console.screen.fore = 1;
  console.screen.back = 3;
  walk("\n");
  expect_screen(reward_screen(" 5"));
  EXPECT_EQ(app.settings.fore_colour, 7);
  EXPECT_EQ(app.settings.back_colour, 0);
  EXPECT_EQ(cell(1, 1).fore, 7) << "switched back to white on black";
  EXPECT_EQ(cell(1, 1).back, 0);
}

TEST_F(Parameters, RefusedColoursShowTheColourScreenAgainAndStayStored) {
  // The colours run from 0 to 7, and 7.6 is already too high. The entry is stored before it is
  // checked, so the refused number stays in the settings, unrounded.
  for (const char* entry : {"8", "-1", "7.6"}) {
    walk(std::string(entry) + "\n");
    expect_screen(colour_screen);
    EXPECT_EQ(app.settings.fore_colour, text_to_number(entry)) << entry;
  }
  walk("9\n\n");  // the blank line after the entry, then the screen drawn anew
  // Nothing in this test sets the reward time, so it still has its starting value of 0.
  expect_screen(reward_screen(" 0"));
}

TEST_F(Parameters, ColourClashBringsTheOopsLinesBelowTheEntry) {
  walk("1\n1\n");
  std::map<int, std::string> shown = contrast_screen;
  // The typed 1 is echoed after the two blanks of the prompt, at column 49, and remains there
  // because a clash does not clear the screen.
  shown[13] += "  1";
  shown[14] = at(22, "OOPS, Foreground Same as Background");
  shown[15] = at(27, "Select a Different Number");
  expect_screen(shown);
  EXPECT_EQ(raw_row(15).substr(26, 27), "Select a Different Number  ");
  EXPECT_EQ(console.screen.column, 54);

  walk("1\n1\n1\n");  // the same number again: the two lines further down
  // Row 15 now carries the second entry, so row 18 below is built from the plain text and not
  // copied from it.
  shown[15] += "  1";
  shown[17] = shown[14];
  shown[18] = at(27, "Select a Different Number");
  expect_screen(shown);

  walk("1\n1\n1\n4\n");  // out of range at the OOPS prompt: the whole contrast screen
  // The redraw wipes both pairs of OOPS lines. The 4 is nevertheless stored, as refused foreground
  // colours are.
  expect_screen(contrast_screen);
  EXPECT_EQ(app.settings.back_colour, 4);

  walk("1\n1\n2\n");  // a different number is taken
  expect_screen(reward_screen(" 0"));
  EXPECT_EQ(cell(1, 1).fore, 1);
  EXPECT_EQ(cell(1, 1).back, 2);
}

TEST_F(Parameters, EscapesOnTheColourScreensChangeNothing) {
  app.settings = {2, 1, 5, 33, "E"};
  // One M for each prompt that deals with colours: the colour screen, the contrast screen and the
  // OOPS prompt.
  for (const char* keys : {"M\n", "4\nm\n", "1\n1\nM\n"}) {
    EXPECT_EQ(walk(keys), Ending::script_ran_out) << keys;
    EXPECT_EQ(row(18), main_menu_row18) << keys;
  }
  EXPECT_EQ(app.settings.fore_colour, 1) << "the colour typed before the M stays stored";
  EXPECT_EQ(app.settings.back_colour, 1);
  EXPECT_FALSE(file_exists("ZAV.DAT"));
  EXPECT_EQ(walk("X\n"), Ending::program_ended);
  expect_screen({});
  // The x comes at the reward screen, after 4 on 1 has been accepted, so the final clearing
  // already uses background 1.
  EXPECT_EQ(walk("4\n1\nx\n"), Ending::program_ended);
  EXPECT_EQ(cell(1, 1).back, 1) << "cleared in the new colours";
}

TEST_F(Parameters, RefusedRewardTimeShowsItselfAsThePresentNumber) {
  struct Case {
    const char* entry;
    const char* shown;
  } cases[] = {{"0", " 0"}, {"101", " 101"}, {"", " 0"}, {"0.5", " .5"}, {"-3", "-3"}};
  for (const Case& c : cases) {
    // The leading ENTER takes white on black and skips the contrast screen, so the entry lands on
    // the reward prompt.
    walk(std::string("\n") + c.entry + "\n");
    expect_screen(reward_screen(c.shown));
  }
  walk("\n101\nM\n");
  EXPECT_EQ(app.settings.flash_control, 101) << "M leaves the refused number in force";
  EXPECT_FALSE(file_exists("ZAV.DAT"));
}

TEST_F(Parameters, MusicSpeedRefusedBelowOneAndUnboundedAbove) {
  walk("\n5\n0\n");
  expect_screen(music_screen(" 0"));
  // An empty line counts as 0 and is refused like it.
  walk("\n5\n\n");
  expect_screen(music_screen(" 0"));
  walk("\n5\n0\nM\n");
  EXPECT_EQ(row(18), main_menu_row18);
  EXPECT_EQ(app.settings.music_speed, 0);
  EXPECT_EQ(app.settings.flash_control, 5);
  EXPECT_FALSE(file_exists("ZAV.DAT"));
  walk("\n5\n500\n");
  // The direction has not been set in this test, and anything but a Spanish setting is shown as
  // English to Spanish.
  expect_screen(direction_screen("English to Spanish"));
  EXPECT_EQ(app.settings.music_speed, 500);
}

TEST_F(Parameters, DirectionIsStoredAsTypedBeforeTheEscapeCheck) {
  app.settings.direction = "s";
  walk("\n5\n33\nq\n");
  // The q is neither a direction nor an escape, so the screen is drawn again, now from the q just
  // stored.
  expect_screen(direction_screen("English to Spanish"));
  EXPECT_EQ(app.settings.direction, "q");
  EXPECT_EQ(app.settings.flash_control, 5);
  EXPECT_EQ(app.settings.music_speed, 33);

  walk("\n5\n33\nS\n");
  EXPECT_EQ(read_file("ZAV.DAT"), "7,0,5,33,\"S\"\r\n");
  // Without this the check for a missing file at the end of the test would find the one saved
  // here.
  std::filesystem::remove("ZAV.DAT");

  console.screen = Screen{};
  // M is stored as the direction before it is seen to be an escape. The walk then goes to the menu
  // without saving, though all the earlier answers stay in the settings.
  walk("2\n3\n7\n40\nM\n");
  EXPECT_EQ(row(18), main_menu_row18);
  EXPECT_EQ(app.settings.direction, "M");
  EXPECT_EQ(app.settings.fore_colour, 2);
  EXPECT_EQ(app.settings.flash_control, 7);
  EXPECT_EQ(app.settings.music_speed, 40);
  EXPECT_EQ(cell(1, 1).back, 3) << "the new colours stay in force";
  EXPECT_FALSE(file_exists("ZAV.DAT"));
}

TEST_F(Parameters, FailedSaveGoesToRecoveryWithTheSettingsInForce) {
  // A directory that is not empty can neither be opened for writing nor replaced by a file, so the
  // save has to fail.
  std::filesystem::create_directories("ZAV.DAT/inside");  // cannot be replaced
  walk("\n9\n50\nS\n");
  // Only the 26 blanks and the 11 characters of the label are compared; the error number after
  // them is left open.
  EXPECT_EQ(row(10).substr(0, 37), at(27, "Error type="));
  EXPECT_EQ(app.settings.flash_control, 9);
  EXPECT_EQ(app.settings.direction, "S");
  walk("\n9\n50\nS\n\n");
  EXPECT_EQ(row(18), main_menu_row18);
}

}  // namespace
