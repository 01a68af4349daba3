// The rules screen and the four screens of the phonetic guide, row by row, and
// where each entry leads.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "help/screens.h"
#include "tests/support/app_fixture.h"

namespace {

// Checks the help screens by typing scripted keys and comparing what the console then holds with
// tables of expected rows. Some tests call a screen's function directly and look at the Place it
// returns; others go through run, which carries on to the next place and reports how the program
// stopped. The tables are UTF-8 text at a row and column counted from 1, while raw rows hold CP437
// with one byte to a column. Where a test needs a later guide screen, it types one ENTER for each
// screen before it.
struct Row {
  int row, column;
  std::string text;  // UTF-8, trailing blanks left off: the screen cannot show them
};

class Help : public AppFixture {
 protected:
  // Rows that the table does not list are expected to be blank, so stray text between the listed
  // ones fails too. Each listed row must lie within 1 to last_row, because it indexes expected
  // directly: an entry {14, 6, ...} fills element 13 with five blanks and then its text.
  void expect_rows(const std::vector<Row>& rows, int last_row, const std::string& name) {
    std::vector<std::string> expected(last_row);
    for (const Row& r : rows) expected[r.row - 1] = std::string(r.column - 1, ' ') + r.text;
    EXPECT_TRUE(same_rows(expected, AppFixture::rows(1, last_row))) << name;
  }
  // Which guide screen is up, by a row of its own; 0 for none.
  int guide_screen_shown() {
    // The first match wins, so each phrase has to be one that the other guide screens do not carry
    // on that row. Changing one of these rows in a table means changing it here as well.
    if (row(3).find("The Phonetic Quide") != std::string::npos) return 1;
    if (row(1).find("a = ah, always") != std::string::npos) return 2;
    if (row(2).find("c = s when") != std::string::npos) return 3;
    if (row(2).find("ai = ay") != std::string::npos) return 4;
    return 0;
  }
};

// Compared with last_row 20, so the odd rows and row 20 must be blank; the prompt on row 21 is
// checked apart.
const std::vector<Row> rules = {
    {2, 33, "PROGRAM RULES"},
    {4, 3, "1. Use the Singular, Masculine and Polite Forms Unless Noted Otherwise."},
    {6, 3, "2. Use Capitals According to Spanish Rules and to Match the English."},
    {8, 3, "3. Use Subject Pronouns when the Phrase is a Question NOT in Familiar Form."},
    {10, 3, "4. Use the Familiar Verb Form, but NOT the Pronoun at (use familiar form)."},
    {12, 3, "5. Use the Following Marks for Accented Characters:"},
    {14, 6, "For á use a'     For é use e'     For í use i'     For ó use o'"},
    {16, 6, "For ú use u'     For ü use u:     For ñ use n~     For ¡ use !'"},
    {18, 6, "For ¿ use ?'     Accented Upper Case Are NOT Used"},
};

TEST_F(Help, RulesScreenRowByRow) {
  terminal.type("ok\n");
  EXPECT_EQ(show_rules_screen(app), Place::item_screen);
  expect_rows(rules, 20, "rules");
  // Three blanks after the prompt: the entry is echoed from column 60.
  EXPECT_EQ(row(21), std::string(35, ' ') + "Press ENTER to Return   ok");
  // Raw rows have one byte for each column, so an accent is found by its column. The text of row
  // 14 starts in column 6 and "For " takes four columns, which puts á in column 10, index 9.
  EXPECT_EQ(raw_row(14)[9], cp437_char(U'á'));
  EXPECT_EQ(raw_row(18)[9], cp437_char(U'¿'));
}

// X, M and R get no special treatment here: whatever is entered, the caller is sent back to the
// item screen. This differs from the guide, where X ends the program and M leads to the menu.
TEST_F(Help, RulesScreenIgnoresEscapeKeys) {
  for (const char* entry : {"X", "x", "M", "m", "", "R"}) {
    terminal.type(std::string(entry) + "\n");
    EXPECT_EQ(show_rules_screen(app), Place::item_screen) << entry;
  }
}

// Rows 1, 2, 5, 15, 16, 18 and 22 are missing on purpose: the comparison runs to row 22 and
// expects them blank.
const std::vector<Row> guide_1 = {
    {3, 8, "The Phonetic Quide is Made From These Keys.  Learn Them Well."},
    {4, 23, "(Only the Mix Set has Phonetics)"},
    {6, 8, "A, E, I, O, U = the a, e, i, o, u in the ENGLISH Alphabet."},
    {7, 8, "ah = ah in ah ha."},
    {8, 8, "e = e in bet.                         Do NOT trail sounds!"},
    {9, 8, "uh = e in the.                        Make them SHORT & clean!"},
    {10, 8, "o = o in for."},
    {11, 8, "B = b in boy."},
    {12, 8, "b = soft b, without closing lips."},
    {13, 8, "r = allow tongue to strike upper gums once."},
    {14, 8, "rr = a vibrating r against upper gums."},
    {17, 8, "The remaining keys are English letters."},
    {19, 8, "Continue for pronunciation of Spanish letters (South American)."},
    {20, 8, "Note: Even a short travel tape is invaluable to learn correct"},
    {21, 8, "sounds from the start."},
};

const std::vector<Row> guide_2 = {
    {1, 9, "a = ah, always, as in ah ha."},
    {2, 9, "e = A with lips stretched and tongue higher than English except"},
    {3, 9, "e = e, like e in bet when followed more than one consonant or"},
    {4, 16, "followed by one consonant in a word's last syllable."},
    {5, 9, "i = E, like i in machine."},
    {6, 9, "o = O, like o in go.  Sometimes like o in for."},
    {7, 9, "u = U, like u in tune or"},
    {8, 9, "u is silent after q unless marked ü or"},
    {9, 9, "u = w when followed by another vowel."},
    {10, 9, "y = E as the conjuction and or"},
    {11, 9, "y = y as in yet when next to or between vowels."},
    {12, 9, "b = B as in boy when preceded by m or in initial position."},
    {13, 9, "b = soft b without closing lips otherwise."},
};

const std::vector<Row> guide_3 = {
    {2, 9, "c = s when followed by e or i."},
    {3, 9, "c = k when followed by a, o, u, l or r."},
    {4, 9, "ch = ch as in church."},
    {5, 9, "d = th when between vowels or in final position or"},
    {6, 9, "d = d as in dud otherwise."},
    {7, 9, "g = h as in hut when followed by e or i."},
    {8, 9, "g = g as in game when followed by a, o, u or a consonant."},
    {9, 9, "h is always silent."},
    {10, 9, "ll = y as in yet.  More like j in Puerto Rico."},
    {11, 9, "ñ = ny in canyon."},
    {12, 9, "q = k as in keep.  It is always followed by ue or ui."},
    {13, 9, "r = trilled r when in initial position or as rr."},
    {14, 9, "v = soft b, without touching lips."},
    {15, 9, "t = t in stand."},
    {16, 9, "x = s when followed by a consonant."},
    {17, 9, "x = gs when between two vowels."},
    {18, 9, "z = s as in sell."},
};

// Row 10 parts the letter pairs from the prose, and rows 1 and 21 are blank as well.
const std::vector<Row> guide_4 = {
    {2, 8, "ai = ay = i in like              ua = wa in was"},
    {3, 8, "au = ow in now                   ue = wa in wait"},
    {4, 8, "ei = ey = A-E or A               ui = wee in week"},
    {5, 8, "eu = e-O                         uo = uo in quota"},
    {6, 8, "oi = oy = O-E                    iai = yi in yipe"},
    {7, 8, "io = yo E-O or yo                iei = yea"},
    {8, 8, "ia = e-ah or ya                  uai = uay = wi in wine"},
    {9, 8, "ie = E-e or ye                   uei = vey = wa in wake"},
    {11, 8, "The remaining letters approximate English use.  One important"},
    {12, 8, "exception - the letters b, k, p, and t are never followed by a"},
    {13, 8, "puff of air as in English."},
    {14, 8, "Most words ending in a consonant, except n & s are stressed on"},
    {15, 8, "the last syllable.  Others are stressed on next to last."},
    {16, 8, "Exceptions are always accented."},
    {17, 8, "The phonetic translation is broken into every syllable; but in"},
    {18, 8, "speaking normally we link words into an almost continuous string"},
    {19, 8, "and omit one of a pair of identical linking letters.  A - linking"},
    {20, 8, "2 vowels means they blend in normal speech."},
};

// 55 characters with its three trailing blanks; the entry columns expected below depend on that
// length.
const std::string more = "Press ENTER for more or Enter R to Return to Program   ";

// Each screen is reached by ENTER on the ones before it; the keys run out at its prompt,
// which the trailing blanks put before the entry column.
TEST_F(Help, GuideScreensRowByRow) {
  // The entry column is the prompt's length plus one, leading blanks included. For screen 1 that
  // is 13 + 55 = 68 characters, so the cursor waits in column 69; for screen 4 the prompt has 52
  // characters and the cursor waits in column 53.
  struct Case {
    const std::vector<Row>* rows;
    int prompt_row;
    std::string prompt;
    int entry_column;
  } cases[] = {
      {&guide_1, 23, std::string(13, ' ') + more, 69},
      {&guide_2, 16, std::string(11, ' ') + more, 67},
      {&guide_3, 20, std::string(11, ' ') + more, 67},
      {&guide_4, 22, "       END        Press ENTER to Return to Program  ", 53},
  };
  for (int screen = 1; screen <= 4; ++screen) {
    const Case& c = cases[screen - 1];
    // Screen 3 needs two ENTERs, one for each screen before it. With nothing left to type, the run
    // stops at the prompt of the screen under test and leaves it in place for the checks.
    terminal.type(std::string(screen - 1, '\n'));
    EXPECT_EQ(run(Place::phonetic_guide), Ending::script_ran_out);
    expect_rows(*c.rows, c.prompt_row - 1, "screen " + std::to_string(screen));
    // The raw row is needed because the prompt's trailing blanks are part of what is checked.
    EXPECT_EQ(raw_row(c.prompt_row).substr(0, c.prompt.size()), c.prompt) << screen;
    EXPECT_EQ(row(c.prompt_row + 1), "") << screen;
    EXPECT_EQ(console.screen.row, c.prompt_row);
    EXPECT_EQ(console.screen.column, c.entry_column) << screen;
  }
}

TEST_F(Help, GuideBlankRowsOfBlanksAndAccents) {
  terminal.type("");
  run(Place::phonetic_guide);
  EXPECT_EQ(raw_row(15), std::string(80, ' '));
  terminal.type("\n\n");
  run(Place::phonetic_guide);
  EXPECT_EQ(raw_row(11)[8], cp437_char(U'ñ'));
  terminal.type("\n");
  run(Place::phonetic_guide);
  // Row 8 starts in column 9 and 34 characters come before the ü, so it stands at index 8 + 34 =
  // 42.
  EXPECT_EQ(raw_row(8)[42], cp437_char(U'ü'));
}

// Where each sequence of entries leaves the guide: the item screen, or the next screen.
TEST_F(Help, GuideEntriesReturnOrGoOn) {
  // clang-format off
  struct Case {
    const char* keys;
    // The number of the last screen reached. In "\nR\n" the ENTER leaves screen 1 and the R leaves
    // screen 2, hence 2. On screen 4 any of the entries tried here returns, R or not.
    int screens_shown;
  } cases[] = {
      {"R\n", 1},       {"r\n", 1},         {"\nR\n", 2},       {"\n\nr\n", 3},
      {"\n\n\n\n", 4},  {"\n\n\nR\n", 4},    {"\n\n\nanything\n", 4},
      {" R \n", 1},  // the prompt trims the entry
  };
  // clang-format on
  for (const Case& c : cases) {
    terminal.presented.clear();
    terminal.type(c.keys);
    // Calling the guide directly returns before the item screen is drawn, so its last screen is
    // still there to be recognised.
    EXPECT_EQ(show_phonetic_guide(app), Place::item_screen) << c.keys;
    EXPECT_EQ(guide_screen_shown(), c.screens_shown) << c.keys;
  }
  // This reads what the last case left behind: " R " was typed and "R" is stored. A case added
  // after it would change the expected value.
  EXPECT_EQ(app.entry, "R") << "the entry goes to the shared entry text";
}

TEST_F(Help, AWordStartingWithRGoesOn) {
  // The whole entry has to be R, not just its first letter. "Return" therefore acts like ENTER,
  // and the script runs out at the prompt of screen 2.
  terminal.type("Return\n");
  EXPECT_EQ(run(Place::phonetic_guide), Ending::script_ran_out);
  EXPECT_EQ(guide_screen_shown(), 2);
}

TEST_F(Help, GuideEscapeKeysOnEveryScreen) {
  for (int screen = 1; screen <= 4; ++screen) {
    std::string before(screen - 1, '\n');
    // Odd screens get X and m, even screens x and M, so both letters are tried on every screen and
    // both cases of each are covered across the four.
    terminal.type(before + (screen % 2 ? "X\n" : "x\n"));
    EXPECT_EQ(run(Place::phonetic_guide), Ending::program_ended) << screen;
    EXPECT_TRUE(same_rows(std::vector<std::string>(25), rows(1, 25)))
        << "cleared, screen " << screen;

    terminal.type(before + (screen % 2 ? "m\n" : "M\n"));
    // M does not end the program: it goes on to the menu, which then waits for a key the script
    // does not have. The text on row 18 shows that the menu is what was reached.
    EXPECT_EQ(run(Place::phonetic_guide), Ending::script_ran_out) << screen;
    EXPECT_EQ(row(18), std::string(30, ' ') + "Select by Number") << screen;
  }
}

}  // namespace
