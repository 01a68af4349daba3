/*
 * Drives a Console through a scripted terminal and checks the resulting screen: wrapping,
 * scrolling, colours, refused values and typed entry. Each test gets a fresh, cleared console from
 * the fixture. Entry tests must queue their keys with type before they call show_prompt or
 * full_line_entry, which consume them. Rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/failure.h"
#include "tests/support/checks.h"
#include "tests/support/scripted_terminal.h"

namespace {

// The console points at the fixture's own terminal. Members are destroyed in reverse order, so
// terminal, declared first, outlives con.
struct ConsoleTest : ::testing::Test {
  ConsoleTest() {
    con.terminal = &terminal;
    clear_screen(con);
  }
  std::string row(int r) { return shown_row(con.screen, r); }
  ScriptedTerminal terminal;
  Console con;
};

// The text fills row 1 exactly; its line end must go to row 2 and no further, or "b" would land on
// row 3.
TEST_F(ConsoleTest, EightyCharactersWithLineEndGiveNoBlankRow) {
  print_text(con, std::string(80, 'a'), true);
  EXPECT_EQ(con.screen.row, 2);
  EXPECT_EQ(con.screen.column, 1);
  print_text(con, "b", true);
  EXPECT_EQ(row(2), "b");
}

// From column 15, 72 characters would end at column 86, so the whole item moves down and row 5
// stays empty.
TEST_F(ConsoleTest, AnItemThatDoesNotFitStartsOnTheNextRow) {
  place_cursor(con, 5, 15);
  print_text(con, std::string(72, 'I'), true);
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), std::string(72, 'I'));
  // A number counts its blanks: " 62 " needs four columns.
  place_cursor(con, 1, 78);
  // Four columns from 78 would end at 81, one past the edge. The last blank is missing below
  // because row() drops trailing blanks.
  print_number(con, 62, false);
  EXPECT_EQ(row(2), " 62");
}

TEST_F(ConsoleTest, ErrorTypeShowsTwoBlanksBeforeTheNumber) {
  place_cursor(con, 10, 27);
  print_text(con, "Error type= ", false);
  print_number(con, 62, true);
  EXPECT_EQ(row(10), std::string(26, ' ') + "Error type=  62");
}

// Longer than a full row, the text cannot be moved down whole, so it is split into 80 and 5.
TEST_F(ConsoleTest, LongTextWrapsAtTheRightEdge) {
  place_cursor(con, 3, 1);
  print_text(con, std::string(85, 'x'), true);
  EXPECT_EQ(row(3), std::string(80, 'x'));
  EXPECT_EQ(row(4), "xxxxx");
  EXPECT_EQ(con.screen.row, 5);
}

TEST_F(ConsoleTest, EndingRow24ScrollsRowsOneTo24AndKeepsRow25) {
  place_cursor(con, 1, 1);
  print_text(con, "top", false);
  place_cursor(con, 2, 1);
  print_text(con, "second", false);
  place_cursor(con, 25, 1);
  print_text(con, "bottom", false);
  place_cursor(con, 24, 1);
  print_text(con, "last", true);
  EXPECT_EQ(row(1), "second");
  EXPECT_EQ(row(23), "last");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "bottom");
  EXPECT_EQ(con.screen.row, 24);
  // From row 25 the cursor goes to row 24 and the area scrolls once more.
  place_cursor(con, 25, 7);
  print_text(con, "", true);
  EXPECT_EQ(con.screen.row, 24);
  EXPECT_EQ(row(22), "last");
  EXPECT_EQ(row(25), "bottom");
}

TEST_F(ConsoleTest, WidthSwitchClearsToBlackAndKeepsTheColoursInForce) {
  set_colours(con, 1, 3);
  set_width(con, 40);
  EXPECT_EQ(con.screen.width, 40);
  // The width switch fills with 7 on 0 although 1 on 3 is in force; printing and a later
  // clear_screen use 1 on 3 again.
  EXPECT_EQ(cell_at(con.screen, 5, 5), (Cell{' ', 7, 0}));
  print_text(con, "Hola", false);
  EXPECT_EQ(cell_at(con.screen, 1, 1), (Cell{'H', 1, 3}));
  // Asking for the width in force changes nothing.
  set_width(con, 40);
  EXPECT_EQ(row(1), "Hola");
  clear_screen(con);
  EXPECT_EQ(cell_at(con.screen, 5, 5), (Cell{' ', 1, 3}));
}

// The column limit follows the width, so column 41 fails only once the width is 40.
TEST_F(ConsoleTest, OutOfRangeValuesFailWithError5) {
  EXPECT_EQ(error_of([&] { place_cursor(con, 26, 1); }), 5);
  EXPECT_EQ(error_of([&] { place_cursor(con, 1, 81); }), 5);
  EXPECT_EQ(error_of([&] { set_width(con, 60); }), 5);
  EXPECT_EQ(error_of([&] { set_colours(con, 8, 0); }), 5);
  EXPECT_EQ(error_of([&] { set_colours(con, 7, -1); }), 5);
  set_width(con, 40);
  EXPECT_EQ(error_of([&] { place_cursor(con, 1, 41); }), 5);
}

// Blanks are trimmed outside quotes and kept inside them, and a quote left open runs to the end of
// the line.
TEST_F(ConsoleTest, PromptTrimsAndRefusesACommaOutsideQuotes) {
  struct Case {
    const char* typed;
    const char* returned;
  } cases[] = {
      {"  hello  ", "hello"}, {"\"a,b\"", "a,b"}, {"", ""}, {"\"  open", "  open"}, {"\t x", "x"},
  };
  for (const Case& c : cases) {
    clear_screen(con);
    terminal.type(std::string(c.typed) + "\n");
    EXPECT_EQ(show_prompt(con, "Q ", false), c.returned) << c.typed;
  }
  clear_screen(con);
  terminal.type("a,b\nok\n");
  EXPECT_EQ(show_prompt(con, "Q ", true), "ok");
  EXPECT_EQ(row(1), "Q ? a,b");
  EXPECT_EQ(row(2), "");  // skipped
  EXPECT_EQ(row(3), "Redo from start");
  EXPECT_EQ(row(4), "Q ? ok");
  clear_screen(con);
  // Text after a closing quote is refused just like a bare comma; the empty second line is then a
  // valid answer.
  terminal.type("\"a\" b\n\n");
  EXPECT_EQ(show_prompt(con, "", false), "");
  EXPECT_EQ(row(3), "Redo from start");
}

TEST_F(ConsoleTest, WholeLineEntryKeepsTheLineAsTyped) {
  for (const char* typed : {"  hello  ", "a,b", "\"a,b\"", " x"}) {
    terminal.type(std::string(typed) + "\n");
    EXPECT_EQ(full_line_entry(con, ""), typed);
  }
}

TEST_F(ConsoleTest, EditingBackspaceAndTheLengthLimit) {
  // "abc" fills columns 78 to 80 and "d" wraps to row 4. Three backspaces remove d, c and b, going
  // back up to row 3, where "xy" follows the "a".
  place_cursor(con, 3, 78);
  terminal.type("abcd\b\b\bxy\n");
  EXPECT_EQ(full_line_entry(con, ""), "axy");
  EXPECT_EQ(row(3), std::string(77, ' ') + "axy");
  EXPECT_EQ(row(4), "");
  // Backspace on an empty entry does nothing.
  terminal.type("\b\bz\n");
  EXPECT_EQ(full_line_entry(con, ""), "z");
  // An entry holds 255 characters; each of the 45 beyond that beeps and is dropped.
  terminal.type(std::string(300, 'k') + "\n");
  EXPECT_EQ(full_line_entry(con, "").size(), 255u);
  EXPECT_EQ(terminal.beeps, 45);
}

// "c" wraps below row 24 and scrolls the text up to row 23. The backspaces must follow it there,
// so that Z replaces "b" in column 80.
TEST_F(ConsoleTest, BackspaceFollowsAnEchoThatScrolled) {
  place_cursor(con, 24, 79);
  terminal.type("abc\b\bZ\n");
  EXPECT_EQ(full_line_entry(con, ""), "aZ");
  EXPECT_EQ(row(23), std::string(78, ' ') + "aZ");
}

TEST_F(ConsoleTest, CtrlCPrintsBreakBehindTheText) {
  place_cursor(con, 2, 1);
  terminal.type("abc\x03");
  try {
    full_line_entry(con, "");
    FAIL() << "the entry went on";
  } catch (const EndProgram& end) {
    EXPECT_TRUE(end.after_break);
  }
  EXPECT_EQ(row(2), "abc*Break*");
}

}  // namespace
