// Start-up, title, main menu, escape keys and recovery on the scripted terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/app_fixture.h"

namespace {

// White on black, reward time 5, music speed 33, English to Spanish. With these bytes in place
// start-up reaches the title instead of a recovery screen.
const std::string standard = "7,0,5,33,\"E\"\r\n";
// The top and bottom of the frame, columns 15 to 65. The side pieces "SS" stand at columns 15 and
// 64.
const std::string edge = std::string(14, ' ') + std::string(51, 'S');

using Spine = AppFixture;

TEST_F(Spine, TitleScreenRowByRow) {
  write_file("ZAV.DAT", standard);
  EXPECT_EQ(run(), Ending::script_ran_out);
  EXPECT_EQ(row(5), edge);
  EXPECT_EQ(row(7), std::string(14, ' ') + "SS ¡Zav!                                  ¡Zav!  SS");
  EXPECT_EQ(row(8), std::string(14, ' ') + "SS              TALVERINO  SPANISH               SS");
  EXPECT_EQ(raw_row(11).substr(14, 2), "SS");
  EXPECT_EQ(raw_row(11).substr(63, 2), "SS");
  EXPECT_EQ(row(14), row(7));
  EXPECT_EQ(row(16), edge);
  // Only requires that something stands below the frame, without fixing the wording.
  EXPECT_NE(row(17), "");
  EXPECT_EQ(row(20), std::string(28, ' ') + "Press ENTER to continue");
  EXPECT_EQ(console.screen.column, 54);
  EXPECT_EQ(cell(1, 1).fore, 7);
}

TEST_F(Spine, MainMenuLayoutAndEntryColumn) {
  write_file("ZAV.DAT", standard);
  // ENTER leaves the title; the script then runs out at the menu prompt.
  terminal.type("\n");
  run();
  EXPECT_EQ(row(4), edge);
  EXPECT_EQ(row(6), std::string(14, ' ') + "SS ¡Zav!                                   ¡Zav! SS");
  EXPECT_EQ(row(13), std::string(14, ' ') + "SS            4 = SET PARAMETERS                 SS");
  EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number");
  EXPECT_EQ(raw_row(21).substr(36, 6), "Note: ");
  EXPECT_EQ(row(22), std::string(18, ' ') + "Enter X at any input point to eXit to DOS or");
  EXPECT_EQ(row(23), std::string(18, ' ') + "Enter M at any input point to return to Menu");
  EXPECT_EQ(console.screen.row, 18);
  // The prompt text ends at column 46, so five blanks lie between it and the entry, against two on
  // the contrast screen.
  EXPECT_EQ(console.screen.column, 52);
}

TEST_F(Spine, MainMenuChoicesRoundHalfToEven) {
  // Both 1.5 and 2.5 round to 2 and open the editor notice. "3abc" counts as 3, since the number
  // at the front of the text is taken.
  struct Case {
    const char* entry;
    const char* first_row_text;  // what the screen reached shows on some row
    int row;
  } cases[] = {
      {"2.5", "The unit editor is not part of this version.", 10},
      {"1.5", "The unit editor is not part of this version.", 10},
      {"2", "The unit editor is not part of this version.", 10},
      {"3abc", "LOADING PROGRAM", 1},
  };
  for (const Case& c : cases) {
    // The cases share one test, so the fixture is set up again by hand before each of them.
    AppFixture::SetUp();
    terminal.presented.clear();
    write_file("ZAV.DAT", standard);
    // Choice 3 looks for this program, so an executable one is provided for it to find.
    write_file("NOTAS2", "#!/bin/sh\n");
    ::chmod("NOTAS2", 0755);
    terminal.type(std::string("\n") + c.entry + "\n");
    run();
    std::string shown = row(c.row);
    EXPECT_NE(shown.find(c.first_row_text), std::string::npos) << c.entry << ": " << shown;
  }
}

TEST_F(Spine, MainMenuEntriesOutOfRangeRedrawTheMenu) {
  write_file("ZAV.DAT", standard);
  // Two fractions just outside 1 to 4, two whole numbers outside it, an empty line and a word. The
  // closing m leads to the menu as well.
  terminal.type("\n4.4\n0.9\n0\n5\n\nword\nm\n");
  EXPECT_EQ(run(), Ending::script_ran_out);
  EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number");
  EXPECT_EQ(row(19), "");  // each entry redrew the menu from a cleared screen
}

TEST_F(Spine, EscapeKeys) {
  write_file("ZAV.DAT", standard);
  terminal.type("X\n");
  EXPECT_EQ(run(), Ending::program_ended);
  EXPECT_TRUE(same_rows(std::vector<std::string>(25), rows(1, 25)));

  // The M goes from the title to the menu, and the x is read there.
  terminal.type("M\nx\n");
  EXPECT_EQ(run(Place::title), Ending::program_ended);

  terminal.type(" x \n");  // the prompt trims: an escape
  EXPECT_EQ(run(Place::main_menu), Ending::program_ended);

  terminal.type("xx\n");  // a longer text is no escape
  EXPECT_EQ(run(Place::main_menu), Ending::script_ran_out);
}

TEST_F(Spine, EditorNoticeReturnsToTheMenuOrEnds) {
  terminal.type("M\n");
  run(Place::editor_notice);
  EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number");
  terminal.type("X\n");
  EXPECT_EQ(run(Place::editor_notice), Ending::program_ended);
}

TEST_F(Spine, EditorNoticeLayout) {
  run(Place::editor_notice);
  // Compares only up to the first letter, which fixes the starting column, 23, and not the wording
  // of the notice.
  EXPECT_EQ(raw_row(10).substr(0, 23), std::string(22, ' ') + "T");
  EXPECT_EQ(raw_row(12).substr(0, 26), std::string(25, ' ') + "m");
  EXPECT_EQ(row(14), std::string(29, ' ') + "Press ENTER to Continue");
  EXPECT_EQ(console.screen.column, 55);
}

TEST_F(Spine, ColoursFromTheSettingsFile) {
  // White as foreground forces a black background, so 7,1 is shown as 7 on 0. The colour 2.5 is
  // shown as 2. None of these files ends in a line break, and they are read all the same.
  struct Case {
    const char* bytes;
    int fore, back;
  } cases[] = {{"1,3,5,33,\"S\"", 1, 3}, {"7,1,5,33,\"E\"", 7, 0}, {"2.5,1,5,33,\"E\"", 2, 1}};
  for (const Case& c : cases) {
    console.screen = Screen{};
    write_file("ZAV.DAT", c.bytes);
    run();
    EXPECT_EQ(cell(1, 1).fore, c.fore) << c.bytes;
    EXPECT_EQ(cell(1, 1).back, c.back) << c.bytes;
    EXPECT_EQ(row(5), edge) << "the title follows";
  }
  EXPECT_EQ(app.settings.back_colour, 1);
}

TEST_F(Spine, MissingSettingsFileShowsNotFoundThenTheMenu) {
  // The message goes on the row below the cursor, so a cursor on row 3 puts it on row 4. This also
  // shows that the screen is not cleared first.
  console.screen.row = 3;
  console.screen.column = 5;  // where the shell left the cursor
  EXPECT_EQ(run(), Ending::script_ran_out);
  EXPECT_EQ(row(4), std::string(24, ' ') + "No. 0  is NOT on this Directory");
  EXPECT_EQ(row(5), "");
  terminal.type("X\n");
  // The file is still missing, so this run stops at the same recovery prompt and reads the X
  // there. Elsewhere X ends the program; here it leads to the menu like any other line.
  EXPECT_EQ(run(), Ending::script_ran_out);
  EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number") << "X at recovery does nothing";
  // With no file read, the settings keep their empty starting values.
  EXPECT_EQ(app.settings.direction, "");
  EXPECT_EQ(app.settings.music_speed, 0);
}

TEST_F(Spine, NotFoundPromptAtColumn30WhenNotSelectingAUnit) {
  run();
  EXPECT_EQ(row(2), std::string(24, ' ') + "No. 0  is NOT on this Directory");
  EXPECT_EQ(row(4), std::string(29, ' ') + "Press ENTER to continue");
}

TEST_F(Spine, ShortSettingsFileAndBadColourGiveErrorType) {
  struct Case {
    std::string bytes;  // a string, so the NUL bytes reach the file
    const char* shown;
  } cases[] = {{"7,0,5", "Error type=  62"},
               {"9,0,5,33,\"E\"", "Error type=  5"},
               {"", "Error type=  62"},
               {std::string("\0\0\0", 3), "Error type=  62"}};
  for (const Case& c : cases) {
    write_file("ZAV.DAT", c.bytes);
    terminal.type("X\n");
    run();
    EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number") << c.bytes;
  }
  // The same short file once more, this time without keys, so the recovery screen stays up to be
  // looked at.
  write_file("ZAV.DAT", "7,0,5");
  run();
  EXPECT_EQ(row(10), std::string(26, ' ') + "Error type=  62");
  EXPECT_EQ(row(12), std::string(26, ' ') + "Press ENTER to Continue");
  EXPECT_EQ(console.screen.column, 52);
  // The fields are stored as they are read, so the third one is kept although the fourth is
  // missing.
  EXPECT_EQ(app.settings.flash_control, 5);
}

TEST_F(Spine, SettingsFileThatIsNoFileOrTooLongGivesErrorType) {
  // The lambdas capture nothing and so convert to plain function pointers. Opening a FIFO to read
  // normally blocks until a writer comes, so a start-up that simply opened it would hang the test.
  // The long file begins with valid settings, so only its length can be the reason for refusal.
  struct Case {
    const char* what;
    void (*make)();
    const char* shown;
  } cases[] = {
      {"a FIFO", [] { ::mkfifo("ZAV.DAT", 0644); }, "Error type=  75"},
      {"a directory", [] { ::mkdir("ZAV.DAT", 0755); }, "Error type=  75"},
      {"longer than any",
       [] { write_bytes("ZAV.DAT", "7,0,5,33,\"E\"" + std::string(70000, ' ')); },
       "Error type=  9"},
  };
  for (const Case& c : cases) {
    // Clears away what the case before made, because mkfifo and mkdir fail on a name already
    // taken. It also removes an empty directory, and does nothing when there is no such name.
    std::filesystem::remove("ZAV.DAT");
    c.make();
    run();
    EXPECT_EQ(row(10), std::string(26, ' ') + c.shown) << c.what;
    terminal.type("\n");
    // Starts again at the recovery prompt, where ENTER leads to the menu.
    run(Place::recovery);
    EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number") << c.what;
  }
}

TEST_F(Spine, WriteProtectMessageWraps) {
  app.error_number = 70;
  run(Place::recovery);
  // 26 blanks and 54 characters fill the 80 columns exactly, so the last three letters go to row
  // 11. Two blanks follow them, which leaves the cursor at column 6.
  EXPECT_EQ(row(10),
            std::string(26, ' ') + "Check Disk for Write Protect On.  Press ENTER to Conti");
  EXPECT_EQ(row(11), "nue");
  EXPECT_EQ(console.screen.row, 11);
  EXPECT_EQ(console.screen.column, 6);
}

TEST_F(Spine, ProgramInformationHandsOverOrShowsNotFoundBelowLoading) {
  write_file("NOTAS2", "#!/bin/sh\n");
  ::chmod("NOTAS2", 0755);
  EXPECT_EQ(run(Place::program_information), Ending::handed_over);
  EXPECT_EQ(handed_over_to, "NOTAS2");
  EXPECT_EQ(row(1), std::string(32, ' ') + "LOADING PROGRAM");

  ::chmod("NOTAS2", 0644);
  // The program is still there but may not be run, which gives an error number and not the "not on
  // this Directory" message.
  run(Place::program_information);
  EXPECT_EQ(row(10), std::string(26, ' ') + "Error type=  75") << "not executable";

  ::unlink("NOTAS2");
  // The message names the selected unit even though the missing file is NOTAS2.
  app.selection.unit_number = 7;
  run(Place::program_information);
  EXPECT_EQ(row(1), std::string(32, ' ') + "LOADING PROGRAM");
  EXPECT_EQ(row(2), "");
  // The loading line leaves the cursor on row 2, and the message goes one row below that. Its
  // prompt follows two rows further down, as after start-up.
  EXPECT_EQ(row(3), std::string(24, ' ') + "No. 7  is NOT on this Directory");
  EXPECT_EQ(row(5), std::string(29, ' ') + "Press ENTER to continue");
}

TEST_F(Spine, ThousandsOfTripsToTheMainMenuKeepNothingPending) {
  write_file("ZAV.DAT", standard);
  std::string keys = "\n";
  // Each m draws the menu anew from the menu itself. The stack limit checked below leaves about 13
  // bytes for each of the 5,000 trips, too little for a nested call.
  for (int i = 0; i < 5000; ++i) keys += "m\n";
  terminal.type(keys);
  EXPECT_EQ(run(), Ending::script_ran_out);
  // 5,000 trips each leaving even a small frame behind would span megabytes.
  EXPECT_LT(terminal.stack_span(), 64u * 1024) << "the stack grows with each trip";
}

}  // namespace
