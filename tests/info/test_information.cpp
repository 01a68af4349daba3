// The information program on the scripted terminal: the colour file, the five pages,
// the M and X rules, the closing screen and the return to page 1 after any error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "console/text.h"
#include "info/information.h"
#include "info/pages.h"
#include "lesson/readers/set_list.h"
#include "tests/support/checks.h"
#include "tests/support/scripted_terminal.h"
#include "tests/support/temporary_directory.h"

namespace {

enum class Ending { script_ran_out, program_ended, handed_over };

// Columns count from 1, so at(34, text) puts 33 blanks before the text.
std::string at(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

class Information : public ::testing::Test {
 protected:
  Information() {
    console.terminal = &terminal;
    record_hand_over(console, handed_over_to);
    // The hand-over needs a PALIMO that exists and may be executed. The error test takes away
    // first the file and then its execute permission to make the hand-over fail.
    write_file("PALIMO", "#!/bin/sh\n");
    ::chmod("PALIMO", 0755);
  }

  // Starts the program afresh (a new console state) with these keys.
  Ending run(const std::string& keys) {
    // Colours and cursor from an earlier run would otherwise carry over, and one test makes many
    // runs on the same console.
    console.screen = Screen{};
    terminal.presented.clear();
    terminal.type(keys);
    try {
      run_notas2(console);
    } catch (const ScriptEnd&) {
      return Ending::script_ran_out;
    } catch (const EndProgram&) {
      return Ending::program_ended;
    } catch (const HandedOver&) {
      return Ending::handed_over;
    }
    // A plain return is reported in the same way as a script that ran out.
    return Ending::script_ran_out;
  }
  // Shows page n (1 to 5) and stops at its prompt.
  void show_page(int n) { run(std::string(n - 1, '\n')); }

  void write_file(const std::string& name, const std::string& bytes) { write_bytes(name, bytes); }
  // Keeps all 80 columns, for checks on exact blanks. row, below, drops trailing blanks, so there
  // an empty string means a blank row.
  std::string raw_row(int r) const { return row_text(console.screen, r); }
  std::string row(int r) const { return shown_row(console.screen, r); }
  std::vector<std::string> rows(int first, int last) const {
    return rows_of(first, last, [this](int r) { return row(r); });
  }
  ::testing::AssertionResult screen_blank() const {
    return same_rows(std::vector<std::string>(25), rows(1, 25));
  }
  // As a member it is in place before the constructor's body writes PALIMO, and as the first of
  // them it is destroyed last.
  TemporaryCurrentDirectory directory;
  // Declared before the console that points to it, so it is destroyed after it.
  ScriptedTerminal terminal;
  Console console;
  std::string handed_over_to;
};

// Each page: the rows given word for word, the rows of other text left blank where its
// layout says, the prompt after blanks on its row, the cursor at its end, and what only
// that page has.
TEST_F(Information, EachPageKeepsItsLayout) {
  // Rows that must match word for word are in given; other rows are only required to be filled or
  // blank, so their wording can change without touching this table. The cursor column follows from
  // the prompt: on page 1 it starts in column 49 and has 25 characters, which leaves the cursor in
  // column 74.
  struct Layout {
    int page;
    int first_given_row;
    std::vector<std::string> given;  // each filled with blanks to 80 columns
    int free_first, free_last;       // rows of other text, blank exactly at blank_rows
    std::set<int> blank_rows;
    int prompt_row, blanks_from, prompt_column;
    std::string prompt;
    int cursor_column;
    std::function<void()> more;
  };
  // clang-format off
  const Layout layouts[] = {
      {1, 2,
       {"You are likely to learn a language much faster if tackled in short segments.",
        "Therefore, there are only 20 translation items to each unit.  In addition,",
        "the first ten rotate position with the last ten at each access for a more  ",
        "even impact of the material (except short stories).  You have control over",
        "level of difficulty by unit selection.  Once you master a unit, you can",
        "immediately move on to new material.  Each item is presented for you to",
        "translate.  The correct translation is then immediately given whether you",
        "try or not so that correct Spanish is reinforced either way.  Early input ",
        "for matching and automatic scoring is encouraged and every correct match is",
        "rewarded.  Since there are more correct matches than those presented a score",
        "of 15 or more will be rewarded with 1 of 3 musical tunes.  The rewards make",
        "learning more fun and will encourage you.  In addition the program requires",
        "accented letters marked in the same manner that you would write them and you",
        "learn nouns with their articles.  You can immediately repeat an entry by ",
        "jumping to rules & back and you can immediately repeat a lesson. Run a unit",
        "3 or 4 times and then take a break.   ENTER ZAV TO START THE PROGRAM. ",
        "Note that notes in parenthesis are ignored in matching responses."},
       1, 1, {}, 19, 1, 49, "Press Enter to Continue  ", 74,
       [&] { EXPECT_TRUE(same_rows(std::vector<std::string>(6), rows(20, 25), 20)); }},
      {2, 1,
       {"It is always a good idea to copy a new program set into a newly created ",
        "directory to insure that you do not overwrite files of common names.",
        "All Zav! Talverino Spanish files will work together on the same directory.",
        "LATEST CHANGES: Program routing is now very simple with single letter inputs.",
        "Enter X to eXit to DOS or M to return to Menu at any entry point.  There is",
        "now a more varied and interesting reward for a correct match.  Leading and ",
        "trailing Blank spaces are now tolerated in your responses.  You can now study"},
       8, 8, {}, 18, 1, 51, "Press Enter to Continue   ", 77,
       [&] {
         EXPECT_NE(row(8).find("colour"), std::string::npos) << "the sentence of row 7 goes on";
       }},
      {3, 1, {}, 1, 21, {1, 3, 8, 14}, 22, 35, 45, "Press ENTER to Continue ", 69,
       [&] {
         EXPECT_NE(raw_row(22)[0], ' ');
         EXPECT_NE(raw_row(22)[33], ' ') << "34 characters end the third entry";
       }},
      {4, 1, {}, 1, 20, {7, 10, 19}, 21, 34, 49, "Press ENTER to Continue   ", 75,
       [&] {
         EXPECT_NE(raw_row(21)[0], ' ');
         EXPECT_NE(raw_row(21)[32], ' ') << "33 characters finish the ordering line";
       }},
      {5, 1, {}, 1, 21, {}, 22, 6, 50, "Press ENTER to Continue   ", 76,
       [&] {
         for (int r = 1; r <= 21; ++r) {
           // An index from 0: text may start in column 2 or column 10. A blank row is passed over
           // here, because the empty blank_rows set already makes it fail in the shared checks.
           std::size_t start = raw_row(r).find_first_not_of(' ');
           if (start != std::string::npos) {
             EXPECT_TRUE(start == 1 || start == 9) << "row " << r;
           }
         }
         EXPECT_EQ(raw_row(22)[0], ' ');
         EXPECT_EQ(raw_row(22).substr(1, 4).find(' '), std::string::npos)
             << "a four-character date mark";
       }},
  };
  // clang-format on
  for (const Layout& layout : layouts) {
    SCOPED_TRACE("page " + std::to_string(layout.page));
    show_page(layout.page);
    // A given text must have no more than 80 bytes: the subtraction is unsigned, and a longer one
    // would ask for a huge string.
    std::vector<std::string> padded;
    for (const std::string& text : layout.given)
      padded.push_back(text + std::string(80 - text.size(), ' '));
    const int first = layout.first_given_row;
    // Pages 3 to 5 give no rows. Their range then runs from 1 to 0 and two empty lists are
    // compared.
    EXPECT_TRUE(same_rows(
        padded,
        rows_of(first, first + int(padded.size()) - 1, [this](int r) { return raw_row(r); }),
        first));
    // Checked both ways: text on a row listed as blank fails, and so does a blank row that is not
    // listed.
    for (int r = layout.free_first; r <= layout.free_last; ++r)
      EXPECT_EQ(row(r).empty(), layout.blank_rows.contains(r)) << "row " << r << ": " << row(r);
    const std::string prompt_row = raw_row(layout.prompt_row);
    // The gap runs from blanks_from up to the column before the prompt. On page 3 it is columns 35
    // to 44, ten blanks, between the end of the third entry and the prompt.
    EXPECT_EQ(prompt_row.substr(layout.blanks_from - 1, layout.prompt_column - layout.blanks_from),
              std::string(layout.prompt_column - layout.blanks_from, ' '));
    EXPECT_EQ(prompt_row.substr(layout.prompt_column - 1, layout.prompt.size()), layout.prompt);
    EXPECT_EQ(console.screen.row, layout.prompt_row);
    EXPECT_EQ(console.screen.column, layout.cursor_column);
    layout.more();
  }
}

// The rows in our own words point at what exists: the conventions page's examples are answers
// a shipped unit asks for, and zav-units is named only with the verbs it has.
TEST(InformationPages, OwnRowsNameWhatShips) {
  std::string shipped;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ZAV_SOURCE_DIR) / "lessons"))
    if (entry.path().filename().string().rfind("UNIT", 0) == 0) shipped += read_bytes(entry.path());
  const std::array<Page, 5>& pages = information_pages();
  // Looks within single rows, so a phrase broken over two rows is not found; rewrapping a page can
  // fail this test with the wording unchanged.
  auto on_page = [](const Page& page, const std::string& text) {
    return std::any_of(page.rows.begin(), page.rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
  };
  for (const char* utf8 : {"¿Habla usted inglés?", "¿Puede usted ayudarme?", "Quisiera el pescado.",
                           "¿Está incluida la propina?", "My grandfather was born in 1940."}) {
    // Pages and unit files are compared as CP437 bytes, so the UTF-8 literal has to be converted
    // before either search.
    const std::string example = utf8_to_cp437(utf8);
    EXPECT_TRUE(on_page(pages[4], example)) << utf8;
    // The line ends on both sides demand a whole line, not a part of a longer one. The opening
    // line of a unit file can match only through the line feed that ends the file joined before
    // it.
    EXPECT_NE(shipped.find("\n" + example + "\r\n"), std::string::npos) << utf8 << ": not shipped";
  }
  const std::set<std::string> verbs = {"import", "export", "check", "list", "progress"};
  // Indexes 2 to 4 are pages 3 to 5.
  for (int p = 2; p < 5; ++p) {
    for (const std::string& row : pages[p].rows) {
      for (std::size_t at = row.find("zav-units "); at != std::string::npos;
           at = row.find("zav-units ", at + 1)) {
        // "zav-units " has ten characters, so the verb starts at at + 10 and ends before a blank
        // or punctuation: "zav-units import, then" gives "import". If the verb ends the row, to is
        // npos and substr stops at the row's end. A name with nothing after its blank gives an
        // empty verb and fails.
        std::size_t from = at + 10, to = row.find_first_of(" ,;.", from);
        EXPECT_EQ(verbs.count(row.substr(from, to - from)), 1u) << "page " << p + 1 << ": " << row;
      }
    }
  }
  EXPECT_TRUE(on_page(pages[3], "${XDG_DATA_HOME:-~/.local/share}/zav")) << "the lesson directory";
  // Where zav-units works, and the blank line the plain form needs between items.
  for (const char* told : {"zav-units, too, works there by the same", "blank line between items"})
    EXPECT_TRUE(on_page(pages[3], told)) << told;
  // The material page gives each set's units as its set list has them: a run, then the story.
  for (int set = 1; set <= 3; ++set) {
    TitleList titles{};
    const std::string list = "set" + std::to_string(set) + ".lst";
    const int count = parse_set_list(
        read_bytes(std::filesystem::path(ZAV_SOURCE_DIR) / "lessons" / list), titles);
    // Two titles are the least that titles[count - 2] can be read from, so the test stops here
    // rather than index below zero.
    ASSERT_GE(count, 2) << list;
    // stoi takes the number that begins a title and ignores the rest. With 11 titles, entries 0
    // and 9 bound the run and entry 10 is the story.
    const std::string units = "UNITS " + std::to_string(std::stoi(titles[0])) + " TO " +
                              std::to_string(std::stoi(titles[count - 2])) + " AND " +
                              std::to_string(std::stoi(titles[count - 1])) + ":";
    EXPECT_TRUE(on_page(pages[2], "SET " + std::to_string(set) + ", " + units)) << units;
  }
}

// Both numbers must be acceptable or the colours are 7 on 0: "2" has no second number, and "9,1"
// and "2,-1" are turned down as a whole, not in part. A comma, a blank or a line end can separate
// the two. Halves go to the even neighbour, so 2.5 and 1.5 both become 2.
TEST_F(Information, ColourFile) {
  struct Case {
    const char* bytes;  // nullptr: no GO.DAT
    int fore, back;
  } cases[] = {
      {nullptr, 7, 0}, {"7,1\r\n", 7, 0}, {"2,1\r\n", 2, 1}, {"2 1", 2, 1},  {"2.5\r\n1.5", 2, 2},
      {"2", 7, 0},     {"", 7, 0},        {"9,1", 7, 0},     {"2,-1", 7, 0},
  };
  for (const Case& c : cases) {
    // Without this the case with no file would find the one from an earlier case.
    std::filesystem::remove("GO.DAT");
    if (c.bytes) write_file("GO.DAT", c.bytes);
    show_page(1);
    const char* file = c.bytes ? c.bytes : "(none)";
    EXPECT_EQ(row(2).substr(0, 12), "You are like") << file << ": page 1 follows";
    EXPECT_EQ(console.screen.fore, c.fore) << file;
    EXPECT_EQ(console.screen.back, c.back) << file;
    EXPECT_EQ(row_text(console.screen, 1).size(), 80u);
    // The last cell of the screen lies outside the text of page 1, so its background comes from
    // clearing the screen after the colours were set.
    EXPECT_EQ(cell_at(console.screen, 25, 80).back, c.back) << file << ": cleared in them";
  }
}

TEST_F(Information, LastPageLeadsToTheClosingScreen) {
  // Four ENTERs lead to page 5. There M behaves like any other entry and passes through the
  // closing screen, unlike on pages 1 to 4, where it hands over from a cleared screen. X is left
  // out because it ends the program there too.
  for (const char* last : {"\n", "M\n", "m\n", "anything\n"}) {
    EXPECT_EQ(run(std::string(4, '\n') + last), Ending::handed_over) << last;
    EXPECT_EQ(handed_over_to, "PALIMO");
    std::vector<std::string> closing(25);
    // Index 1 is row 2; the other 24 rows must be blank.
    closing[1] = at(34, "Loading Program");
    EXPECT_TRUE(same_rows(closing, rows(1, 25))) << last;
  }
}

TEST_F(Information, EscapeLettersOnEachPage) {
  for (int page = 1; page <= 5; ++page) {
    for (const char* letter : {"X\n", "x\n"}) {
      EXPECT_EQ(run(std::string(page - 1, '\n') + letter), Ending::program_ended) << page;
      EXPECT_TRUE(screen_blank()) << "page " << page;
    }
    // On page 5 M leaves the closing text on the screen, so the blank check below would not hold.
    if (page == 5) continue;
    for (const char* letter : {"M\n", " m \n"}) {
      // The name from the previous run would otherwise satisfy the check even if nothing were
      // recorded this time.
      handed_over_to.clear();
      EXPECT_EQ(run(std::string(page - 1, '\n') + letter), Ending::handed_over) << page;
      EXPECT_EQ(handed_over_to, "PALIMO");
      EXPECT_TRUE(screen_blank()) << "page " << page << ": no closing screen";
    }
  }
}

TEST_F(Information, LongerEntriesAreNoEscape) {
  for (const char* entry : {"Mm\n", "exit\n", "xx\n", "MX\n"}) {
    // The entry is compared as a whole, so a word that merely begins with M or X counts as ENTER.
    // The script then runs out at the prompt of page 2.
    run(entry);
    EXPECT_EQ(row(1), "It is always a good idea to copy a new program set into a newly created")
        << entry << ": page 2 follows";
  }
}

TEST_F(Information, EveryErrorLeadsBackToPageOne) {
  write_file("GO.DAT", "2,1");
  std::filesystem::remove("PALIMO");
  // Through the five pages to the closing screen, whose start of PALIMO fails: page 1 again.
  run(std::string(5, '\n'));
  EXPECT_EQ(row(2).substr(0, 12), "You are like");
  // Row 19 holds the prompt of page 1, so the program is waiting there for an entry and has not
  // just redrawn the text.
  EXPECT_EQ(console.screen.row, 19);
  EXPECT_EQ(console.screen.fore, 2) << "the colours as they are";

  // The first ENTER leads to page 2, where M tries the hand-over without the closing screen.
  run("\nM\n");  // M at page 2 fails the same way
  EXPECT_EQ(row(2).substr(0, 12), "You are like");

  write_file("PALIMO", "");
  ::chmod("PALIMO", 0644);  // not executable: refused
  run("M\n");
  EXPECT_EQ(row(2).substr(0, 12), "You are like");

  // PALIMO is still not executable, so M fails and page 1 returns. Two ENTERs then lead to page 3,
  // where X ends the program.
  EXPECT_EQ(run("M\n\n\nX\n"),
            Ending::program_ended);  // the pages can be walked anew and left with X
  EXPECT_TRUE(screen_blank());
}

}  // namespace
