// The set menu, the unit titles and the unit prompt on the scripted terminal.
#include <gtest/gtest.h>

#include "tests/lesson/lesson_support.h"
#include "tests/support/app_fixture.h"

namespace {

using namespace lesson_test;
using Selection = AppFixture;

const std::string unit_prompt_row = std::string(29, ' ') + "Select Unit by Number";
const std::string menu_row = std::string(30, ' ') + "Select by Number";

TEST_F(Selection, SetMenuRowByRow) {
  // Nothing was typed, so the run stops at the menu's first request for input with the menu
  // complete.
  EXPECT_EQ(run(Place::set_menu), Ending::script_ran_out);
  const std::vector<std::string> expected = {
      "",
      "",
      "",
      "",
      std::string(15, ' ') + "The Following Sets are in This Shareware Version",
      "",
      std::string(15, ' ') + "Set 1 = Units 1 to 10 from Zav! Tembrel Mix",
      "",
      "",
      std::string(15, ' ') + "Set 2 = Units 301 to 310 from Zav! Vandro",
      "",
      "",
      std::string(15, ' ') + "Set 3 = Units 401 to 410 from Zav! Pradel #1",
      "",
      "",
      std::string(23, ' ') + "For Unit Titles Enter a Set Number",
      std::string(22, ' ') + "To go Directly to Units Press ENTER",
  };
  EXPECT_TRUE(same_rows(expected, rows(1, 17)));
  // 22 blanks and 35 characters of text fill indexes 0 to 56, so the two blanks sit at 57 and 58
  // and the cursor waits in column 60.
  EXPECT_EQ(raw_row(17).substr(57, 2), "  ") << "two trailing blanks";
  EXPECT_EQ(console.screen.row, 17);
  EXPECT_EQ(console.screen.column, 60);
}

TEST_F(Selection, EnterAloneGoesToTheUnitPromptOnRow20) {
  terminal.type("\n");
  run(Place::set_menu);
  EXPECT_EQ(row(17), std::string(22, ' ') + "To go Directly to Units Press ENTER");
  EXPECT_EQ(row(18), "");
  EXPECT_EQ(row(19), "");
  EXPECT_EQ(row(20), unit_prompt_row);
  EXPECT_EQ(console.screen.row, 20);
  // 29 blanks, 21 characters and two trailing blanks make 52, so typing starts in column 53.
  EXPECT_EQ(console.screen.column, 53);
}

TEST_F(Selection, NumbersOutsideOneToThreeRedrawTheMenu) {
  // "3.5" fails because it is above 3, not because it has a fraction; 2.5 passes in a later test.
  for (const char* entry : {"4", "0", "-1", "word", "3.5"}) {
    terminal.type(std::string(entry) + "\n");
    run(Place::set_menu);
    // An empty row 18 shows that neither the main menu nor anything below the set menu was drawn.
    EXPECT_EQ(row(18), "") << entry;
    EXPECT_EQ(console.screen.row, 17) << entry;
    EXPECT_EQ(app.selection.stage, 0) << entry;
  }
}

TEST_F(Selection, EscapeKeysComeBeforeTheNumberTest) {
  terminal.type("X\n");
  EXPECT_EQ(run(Place::set_menu), Ending::program_ended);
  // M leads to the main menu, recognised by its prompt on row 18. Both letters work in either
  // case, at the set menu and at the unit prompt.
  terminal.type("m\n");
  run(Place::set_menu);
  EXPECT_EQ(row(18), menu_row);
  terminal.type("M\n");
  run(Place::unit_prompt);
  EXPECT_EQ(row(18), menu_row);
  terminal.type("x\n");
  EXPECT_EQ(run(Place::unit_prompt), Ending::program_ended);
}

TEST_F(Selection, TitlesInTwoColumns) {
  std::vector<std::string> titles;
  for (int i = 1; i <= 20; ++i) titles.push_back("Title " + std::to_string(i));
  write_file("set2.lst", crlf(titles));
  terminal.type("2\n");
  run(Place::set_menu);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "    The Following Units are Availiable in This Set");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "");
  // The list runs down the columns: row n of the ten holds title n and title n + 10.
  EXPECT_EQ(row(5), "    Title 1  Title 11");
  EXPECT_EQ(row(13), "    Title 9  Title 19");
  EXPECT_EQ(row(14), "    Title 10  Title 20") << "titles are not padded";
  EXPECT_EQ(row(15), "");
  EXPECT_EQ(row(16), "");
  EXPECT_EQ(row(17), unit_prompt_row);
  EXPECT_EQ(app.selection.stage, 1);
  // At this stage unit_number holds the number of the set, not of a unit.
  EXPECT_EQ(app.selection.unit_number, 2);
}

TEST_F(Selection, TitlePiecesFollowTheFitRule) {
  write_file("set1.lst", std::string(75, 'a') + "\r\n" + crlf(numbered_lines(19)));
  terminal.type("1\n");
  run(Place::set_menu);
  EXPECT_EQ(row(5), "    " + std::string(75, 'a')) << "79 columns: the two blanks do not fit";
  EXPECT_EQ(row(6), "  line 10");
  EXPECT_EQ(row(7), "    line 1  line 11");
}

TEST_F(Selection, ShortSetListKeepsTheTitlesOfAnEarlierOne) {
  write_file("set1.lst", crlf(numbered_lines(20)));
  write_file("set3.lst", "Solo\r\n");
  terminal.type("1\n");
  run(Place::set_menu);
  terminal.type("3\n");
  run(Place::set_menu);
  EXPECT_EQ(row(5), "    Solo  line 11");
  EXPECT_EQ(row(6), "    line 2  line 12");
}

TEST_F(Selection, SetNumberTextAsTypedNamesTheFile) {
  // The file name takes the typed "02" unchanged, while the number taken from it is 2.
  write_file("set02.lst", "Dos\r\n");
  terminal.type("02\n");
  run(Place::set_menu);
  EXPECT_EQ(row(5), "    Dos");
  EXPECT_EQ(app.selection.unit_number, 2);
}

TEST_F(Selection, MissingSetListShowsNotFoundThenPressEnterThenTheSetMenu) {
  // Present to show that typing "02" does not fall back to set2.lst. The message gives the number,
  // 2, and not the text as typed.
  write_file("set2.lst", "Dos\r\n");
  terminal.type("02\n");
  run(Place::set_menu);
  EXPECT_EQ(row(17), std::string(22, ' ') + "To go Directly to Units Press ENTER  02");
  EXPECT_EQ(row(18), "");
  EXPECT_EQ(row(19), std::string(24, ' ') + "No. 2  is NOT on this Directory");
  EXPECT_EQ(row(20), "");
  EXPECT_EQ(row(21), std::string(29, ' ') + "Press ENTER to continue");

  // Starts over at the set menu: 02 fails again and X answers the Press ENTER step. There it
  // neither ends the program nor picks anything, so the menu comes back and the script runs out.
  terminal.type("02\nX\n");
  EXPECT_EQ(run(Place::set_menu), Ending::script_ran_out) << "X at recovery does nothing";
  EXPECT_EQ(row(5), std::string(15, ' ') + "The Following Sets are in This Shareware Version");
  EXPECT_EQ(row(19), "");
  EXPECT_EQ(console.screen.row, 17);
}

TEST_F(Selection, FractionalSetNumberPassesAndNamesItsFile) {
  // 2.5 lies between 1 and 3, so it is taken as a set number and fails only because its list does
  // not exist.
  terminal.type("2.5\n");
  run(Place::set_menu);
  EXPECT_EQ(row(19), std::string(24, ' ') + "No. 2.5  is NOT on this Directory");
}

TEST_F(Selection, SetListFailuresOtherThanMissing) {
  // An empty and an all-blank list give the same error, while an entry with a slash in it gives an
  // error of its own instead of the not-found message.
  struct Case {
    const char* entry;
    std::string bytes;
    const char* shown;
  } cases[] = {
      {"1", "", "Error type=  62"},
      {"1", "   ", "Error type=  62"},
      {"1/", "", "Error type=  64"},
  };
  for (const Case& c : cases) {
    write_file("set1.lst", c.bytes);
    terminal.type(std::string(c.entry) + "\n");
    run(Place::set_menu);
    EXPECT_EQ(row(10), std::string(26, ' ') + c.shown) << c.entry;
    // Answers the Press ENTER step the last run stopped at, so the next case does not begin in the
    // middle of it.
    terminal.type("\n");
    run(Place::recovery);
  }
}

TEST_F(Selection, JunkSetListsShowSomethingAndReachTheUnitPrompt) {
  std::string junk;
  // The multiplier 37 is odd, so i * 37 + 11 passes through all 256 byte values in each 256 steps.
  // The junk thus holds CR, LF, NUL, quotes and commas, and is the same in each run.
  for (int i = 0; i < 3000; ++i) junk += char((i * 37 + 11) % 256);
  // The length 7 is given because a string built from the literal alone would stop at its first
  // NUL.
  const std::string lists[] = {junk, std::string("\0\0a\0\r\n\0", 7), std::string(10000, 'w'),
                               crlf(numbered_lines(5000))};
  for (const std::string& bytes : lists) {
    write_file("set3.lst", bytes);
    terminal.type("3\n");
    run(Place::set_menu);
    // Where junk titles leave the cursor is not fixed, so the prompt is looked for on whatever row
    // the cursor is on.
    EXPECT_EQ(row(console.screen.row), unit_prompt_row);
  }
}

TEST_F(Selection, UnitPromptRepeatsBelowWithoutClearing) {
  // An empty entry and a 0 are both refused. Each new prompt comes three rows below the last: rows
  // 3, 6 and 9.
  terminal.type("\n0\n");
  run(Place::unit_prompt);
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), unit_prompt_row);
  EXPECT_EQ(row(6), unit_prompt_row + "  0");
  EXPECT_EQ(row(9), unit_prompt_row);
  EXPECT_EQ(console.screen.row, 9);
  EXPECT_EQ(app.selection.stage, 0);
}

TEST_F(Selection, UnitTextAsTypedNamesTheFile) {
  write_file("UNIT7abc.DAT", crlf(unit_lines(20, true)));
  terminal.type("7abc\n");
  run(Place::unit_prompt);
  EXPECT_EQ(app.selection.unit_text, "7abc");
  EXPECT_EQ(app.selection.unit_number, 7);
  EXPECT_EQ(app.selection.stage, 2);
  EXPECT_EQ(row(11), "English 1");
}

TEST_F(Selection, MissingUnitFileShowsNotFoundThenTheUnitPromptAgain) {
  terminal.type("9\n");
  // Unlike a missing set list, this asks for no ENTER: the script holds nothing after "9", yet the
  // prompt is already back on row 8.
  run(Place::unit_prompt);
  EXPECT_EQ(row(3), unit_prompt_row + "  9");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(row(5), std::string(24, ' ') + "No. 9  is NOT on this Directory");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "");
  EXPECT_EQ(row(8), unit_prompt_row);
  EXPECT_EQ(console.screen.row, 8);
  EXPECT_EQ(console.screen.column, 53);
}

TEST_F(Selection, BadUnitFilesGiveTheirErrorAndTheMainMenu) {
  std::string junk;
  // Each of the 300 rounds adds a CR, so this junk has far more than the 60 lines a unit may have
  // and fails with 9.
  for (int i = 0; i < 300; ++i) junk += char((i * 91 + 7) % 256) + std::string("\r\x01");
  struct Case {
    const char* entry;
    std::string bytes;
    int error;
  } cases[] = {
      {"5", "", 62},
      {"5", std::string(3, '\0'), 62},
      {"5", std::string(10000, 'q'), 62},
      {"5", crlf(numbered_lines(56)), 62},
      {"5", crlf(numbered_lines(61)), 9},
      {"5", crlf(numbered_lines(100000)), 9},
      {"5", junk, 9},
      {"5/x", "", 64},
  };
  for (const Case& c : cases) {
    write_file("UNIT5.DAT", c.bytes);
    // The second line end answers the Press ENTER step after the error, which lets the run go on
    // to the main menu.
    terminal.type(std::string(c.entry) + "\n\n");
    run(Place::unit_prompt);
    ASSERT_FALSE(terminal.presented.empty());
    // The last screen presented is the main menu, so the error message is on the one before it.
    const Screen& message = terminal.presented[terminal.presented.size() - 2];
    // Position 26 means 26 blanks stand before the text. The blank after the number keeps 9 from
    // matching a longer number that starts with 9.
    EXPECT_EQ(utf8(row_text(message, 10)).find("Error type=  " + std::to_string(c.error) + " "),
              26u)
        << c.entry << " " << c.bytes.size();
    EXPECT_EQ(row(18), menu_row) << c.entry;
  }
}

TEST_F(Selection, JunkThatReadsAsAUnitIsDrilled) {
  std::string junk;
  // CR turns up once in 256 bytes, first at index 242 and last at 4850. Those 19 line ends and the
  // unended rest make 20 lines, an even count, which reads as ten English and Spanish pairs.
  for (int i = 0; i < 5000; ++i) junk += char((i * 91 + 7) % 256);  // about 20 lines
  write_file("UNIT5.DAT", junk);
  terminal.type("5\n");
  run(Place::unit_prompt);
  EXPECT_EQ(row(2).substr(0, 27), "Enter M for menu, X for DOS");
  EXPECT_EQ(app.lesson.item_number, 1);
}

}  // namespace
