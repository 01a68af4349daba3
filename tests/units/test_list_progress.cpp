// list shows each unit's last drill from ZAV.LOG once the log records any.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "tests/support/checks.h"
#include "tests/support/temporary_directory.h"
#include "units/list_progress.h"

namespace {

// Runs each test in a directory of its own that holds three units, so that the log a test writes
// is the only one found.
class ListProgress : public ::testing::Test {
 protected:
  // The directory member is built before this body runs, so the relative names land in the
  // temporary directory. The name in small letters has to be listed like the others.
  ListProgress() {
    for (const char* name : {"UNIT1.DAT", "UNIT2.DAT", "unit301.dat"})
      write_bytes(name, "a\r\nb\r\n");
  }
  // The headings of the columns, and the table they give.
  std::string table(std::string* warnings = nullptr) {
    // The headings go on a line above the table, so a test can check which columns were chosen by
    // the start of the text. That line also ends in a line feed, as the row searches need.
    std::vector<ListedUnit> units = listed_units_here();
    std::ostringstream said;
    std::vector<ListColumn> columns = columns_with_last_drills(units, said);
    if (warnings) *warnings = said.str();
    std::string headings;
    for (const ListColumn& c : columns) headings += std::string(c.heading) + " ";
    return headings + "\n" + unit_table(units, columns);
  }
  TemporaryCurrentDirectory directory;
};

TEST_F(ListProgress, LastScoreAndDateBesideEachUnitDrilled) {
  write_bytes("ZAV.LOG",
              "2026-03-01T10:00:00+01:00 en-es 17 0 1\r\n"
              "junk\r\n"
              "2026-03-02T10:00:00+01:00 es-en 4 3 301\r\n"
              "2026-03-09T23:59:59-05:00 en-es 20 0 1\r\n"
              "2026-03-03T10:00:00+01:00 en-es 9 0 7\r\n");  // a unit no longer here
  std::string shown = table();
  // The junk line and the drill of unit 7 neither stop the reading nor add a row that upsets the
  // others. The date shown for unit 1 is the one written in the log: 23:59:59-05:00 on the 9th is
  // already the 10th in UTC.
  EXPECT_NE(shown.find("unit title layout items last drilled problems \n"), std::string::npos)
      << shown;
  struct Case {
    const char* row_start;
    const char* last_drill;
  } cases[] = {
      {"\n   1  ", "    20  2026-03-09  "},  // the last line of the unit, not its best
      {"\n   2  ", "     -  -           "},
      {"\n 301  ", "     4  2026-03-02  "},
  };
  for (const Case& c : cases) {
    // row_start begins with the line feed before the row, so the search for the row's end starts
    // one character later.
    std::size_t start = shown.find(c.row_start);
    ASSERT_NE(start, std::string::npos) << shown;
    std::string row = shown.substr(start, shown.find('\n', start + 1) - start);
    EXPECT_NE(row.find(c.last_drill), std::string::npos) << row;
  }
}

TEST_F(ListProgress, ColumnsAsTheyWereWithoutDrills) {
  const std::string plain = "unit title layout items problems \n";
  std::string warnings;
  EXPECT_TRUE(table(&warnings).starts_with(plain)) << "no log";
  write_bytes("ZAV.LOG", "junk only\r\n");
  EXPECT_TRUE(table(&warnings).starts_with(plain)) << "no drill in it";
  // table replaces the text at each call, so this looks at the log of junk alone: unreadable lines
  // give no warning here.
  EXPECT_EQ(warnings, "");
  // mkfifo fails on a name that exists, so the log goes first.
  std::remove("ZAV.LOG");
  ASSERT_EQ(mkfifo("ZAV.LOG", 0600), 0);
  EXPECT_TRUE(table(&warnings).starts_with(plain)) << "a FIFO";
  EXPECT_EQ(warnings, "zav-units: ZAV.LOG: not a regular file; last drills left out\n");
}

}  // namespace
