// The unit file reader and writer, and the set list reader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "console/files.h"
#include "lesson/readers/set_list.h"
#include "lesson/readers/unit_file.h"
#include "tests/lesson/lesson_support.h"
#include "tests/support/app_fixture.h"

namespace {

using namespace lesson_test;

// Tests the unit file reader and writer and the set list reader, first on bytes in memory and then
// on real files. error_of turns a Failure into its number and gives 0 when nothing is thrown.
// Results of read_unit_file, which works in pieces, are held against parse_unit_file on the same
// bytes, so the two have to keep the same rules. Files are named from the text as typed, and the
// unit number decides the layout when writing.
TEST(UnitFileReader, ResultByNumberOfLines) {
  // Up to 55 lines are read as pairs, at most 20 of them, so 39 lines fail on an unfinished pair
  // while 41 give 20 items. From 56 lines on an item takes three: 57 make 19 items, and 56, 58 and
  // 59 leave one unfinished. More than 60 fail with 9.
  struct Case {
    int lines;
    int error;  // 0: read
    int items;
    int line_count;
  } cases[] = {
      {0, 62, 0, 0},   {1, 62, 0, 0},   {2, 0, 1, 2},    {38, 0, 19, 38}, {39, 62, 0, 0},
      {40, 0, 20, 40}, {41, 0, 20, 41}, {55, 0, 20, 55}, {56, 62, 0, 0},  {57, 0, 19, 57},
      {58, 62, 0, 0},  {59, 62, 0, 0},  {60, 0, 20, 60}, {61, 9, 0, 0},   {200, 9, 0, 0},
  };
  for (const Case& c : cases) {
    std::string bytes = crlf(numbered_lines(c.lines));
    EXPECT_EQ(error_of([&] { parse_unit_file(bytes); }), c.error) << c.lines << " lines";
    if (c.error) continue;
    UnitFile unit = parse_unit_file(bytes);
    EXPECT_EQ(unit.line_count, c.line_count) << c.lines;
    ASSERT_EQ(int(unit.items.size()), c.items) << c.lines;
    bool three = c.lines > 55;
    const Item& last = unit.items.back();
    int first_line = three ? 3 * c.items - 2 : 2 * c.items - 1;
    EXPECT_EQ(last.english, "line " + std::to_string(first_line)) << c.lines;
    EXPECT_EQ(last.spanish, "line " + std::to_string(first_line + 1)) << c.lines;
    EXPECT_EQ(last.phonetic, three ? "line " + std::to_string(first_line + 2) : "") << c.lines;
  }
}

TEST(UnitFileReader, LineEndsAndWhatALineHolds) {
  // CR alone ends a line, an LF right after it belongs to the end, a lone LF is part of
  // the line, the last line may lack its end; blanks, commas and quotes are kept.
  UnitFile unit = parse_unit_file("  one, \"two\"  \rdos\r\n\r\na\nb");
  // The four lines are the quoted text, "dos", an empty one and "a" LF "b". The CR LF pairs count
  // as one end each.
  EXPECT_EQ(unit.line_count, 4);
  ASSERT_EQ(unit.items.size(), 2u);
  EXPECT_EQ(unit.items[0].english, "  one, \"two\"  ");
  EXPECT_EQ(unit.items[0].spanish, "dos");
  EXPECT_EQ(unit.items[1].english, "");
  EXPECT_EQ(unit.items[1].spanish, "a\nb");
}

TEST(UnitFileReader, NulBytesAndLongLinesAreText) {
  // The length keeps the bytes after the NUL, which the literal alone would lose.
  std::string nul("a\0b", 3);
  std::string longline(10000, 'z');
  UnitFile unit = parse_unit_file(nul + "\r\n" + longline + "\r\n");
  ASSERT_EQ(unit.items.size(), 1u);
  EXPECT_EQ(unit.items[0].english, nul);
  EXPECT_EQ(unit.items[0].spanish, longline);
  EXPECT_EQ(error_of([&] { parse_unit_file(longline); }), 62) << "one line: no Spanish line";
}

TEST(UnitFileReader, JunkBytesReadOrFailWithTheirNumber) {
  // A fixed seed, so a failing round comes back the same in the next run.
  unsigned state = 12345;
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    int size = int(state % 400);
    for (int i = 0; i < size; ++i) {
      state = state * 1103515245u + 12345u;
      // About one byte in seven is made a CR, so 300 bytes give around 43 lines; evenly spread
      // bytes would hardly ever end one.
      bytes += char((state >> 16) % 7 == 0 ? '\r' : (state >> 8) & 0xff);
    }
    try {
      UnitFile unit = parse_unit_file(bytes);
      EXPECT_LE(unit.items.size(), 20u);
      EXPECT_LE(unit.line_count, 60);
    } catch (const Failure& failure) {
      // Junk may fail in these two ways only; any other number is an error in the reader.
      EXPECT_TRUE(failure.number == 62 || failure.number == 9) << failure.number;
    }
  }
}

// Fills the first count items and leaves the rest as they are by default. Numbered texts such as
// "E3" and "S3" show at once when the writer mixes up order or fields.
std::array<Item, items_per_unit> items_of(int count, bool three) {
  std::array<Item, items_per_unit> items;
  for (int k = 0; k < count; ++k) {
    items[k].english = "E" + std::to_string(k + 1);
    items[k].spanish = "S" + std::to_string(k + 1);
    items[k].phonetic = three ? "P" + std::to_string(k + 1) : "";
    items[k].spanish_first = true;  // the direction is not written
    items[k].answer_length = 1;
  }
  return items;
}

TEST(UnitFileWriter, LayoutByUnitNumber) {
  std::array<Item, items_per_unit> items = items_of(20, true);
  // The expected bytes are put together here without the writer, with CR LF after each line
  // including the last.
  std::string three, two;
  for (int k = 1; k <= 20; ++k) {
    std::string n = std::to_string(k);
    three += "E" + n + "\r\nS" + n + "\r\nP" + n + "\r\n";
    two += "E" + n + "\r\nS" + n + "\r\n";
  }
  EXPECT_EQ(unit_file_bytes(5, items), three);
  EXPECT_EQ(unit_file_bytes(100, items), three);
  // The limit is 100 itself: 100 still gets phonetic lines, 100.5 does not. The items are the same
  // in both calls, so the number alone decides.
  EXPECT_EQ(unit_file_bytes(100.5f, items), two) << "phonetic lines are dropped above 100";
  EXPECT_EQ(unit_file_bytes(301, items), two);
  EXPECT_EQ(parse_unit_file(three).line_count, 60);
  EXPECT_EQ(parse_unit_file(two).line_count, 40);
}

using UnitFiles = AppFixture;

TEST_F(UnitFiles, NamesFromTheTextAsTyped) {
  write_file("UNIT7abc.DAT", crlf(numbered_lines(40)));
  EXPECT_EQ(read_unit_file("7abc").line_count, 40);
  // "7" does not find UNIT7abc.DAT and gives 53. A slash or a control character in the text gives
  // 64 instead.
  EXPECT_EQ(error_of([] { read_unit_file("7"); }), 53);
  EXPECT_EQ(error_of([] { read_unit_file("5/../x"); }), 64);
  EXPECT_EQ(error_of([] { read_unit_file(std::string("5\x01")); }), 64);
}

TEST_F(UnitFiles, WriteReplacesTheFileAndLeavesNoTemporary) {
  // Longer than what replaces it in no case by accident: any old text left behind would show in
  // the comparison below.
  write_file("UNIT301.DAT", "old content that is longer than the new one\r\n");
  std::array<Item, items_per_unit> items = items_of(20, false);
  write_unit_file("301", 301, items);
  EXPECT_EQ(read_file("UNIT301.DAT"), unit_file_bytes(301, items));
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(".")) {
    (void)e;
    ++entries;
  }
  // A temporary file left beside the unit would make this 2.
  EXPECT_EQ(entries, 1);
}

TEST(SetListReader, ItemRules) {
  // A comma or a line end closes a title, and blanks around it are dropped. Quotes keep commas and
  // blanks inside them, so "  Perro " stays as written. An empty line counts as an empty title.
  struct Case {
    const char* bytes;
    std::vector<std::string> titles;
  } cases[] = {
      {"Uno, Dos\r\n", {"Uno", "Dos"}},
      {"\"Uno, Dos\"\r\n", {"Uno, Dos"}},
      {"  Casa  \r\n\r\n\"  Perro \"  \r\nGato", {"Casa", "", "  Perro ", "Gato"}},
      {"\"a\" , b\r\n", {"a", "b"}},
      {"only", {"only"}},
  };
  for (const Case& c : cases) {
    TitleList titles;
    ASSERT_EQ(parse_set_list(c.bytes, titles), int(c.titles.size())) << c.bytes;
    for (std::size_t i = 0; i < c.titles.size(); ++i) EXPECT_EQ(titles[i], c.titles[i]) << c.bytes;
  }
}

TEST(SetListReader, TwentyAtMostAndLaterPositionsKept) {
  TitleList titles;
  // Marks all twenty positions, so one the reader did not write can be told from one it set.
  titles.fill("earlier");
  EXPECT_EQ(parse_set_list(crlf(numbered_lines(25)), titles), 20);
  EXPECT_EQ(titles[19], "line 20");

  titles.fill("earlier");
  EXPECT_EQ(parse_set_list(crlf(numbered_lines(12)), titles), 12);
  EXPECT_EQ(titles[11], "line 12");
  // The thirteenth position is past the 12 titles read and must stay. This is what lets a short
  // set list show titles of an earlier one.
  EXPECT_EQ(titles[12], "earlier");
}

TEST(SetListReader, EmptyOrBlankFileIs62) {
  TitleList titles;
  EXPECT_EQ(error_of([&] { parse_set_list("", titles); }), 62);
  EXPECT_EQ(error_of([&] { parse_set_list("   ", titles); }), 62);
}

// A file of these bytes, then holes up to size: gigabytes on no disk space.
void write_sparse(const std::string& name, const std::string& bytes, off_t size) {
  write_bytes(name, bytes);
  // ASSERT macros return from the function they are in, so a failure here leaves this helper but
  // not the test that called it.
  ASSERT_EQ(::truncate(name.c_str(), size), 0);
}

TEST_F(UnitFiles, ReadNoFurtherThanTheRulesNeed) {
  // 64 GiB, far more than could sensibly be loaded whole. off_t is applied before the shift, which
  // would overflow an int.
  constexpr off_t huge = off_t(64) << 30;
  const std::string longest(most_unit_line_bytes, 'a');
  struct Case {
    // In the first case the reader can stop once a 61st line begins. In the second the holes read
    // as NUL bytes with no CR, so only the limit on the length of a line ends the reading.
    const char* what;
    std::string bytes;
    off_t size;  // 0: the bytes alone
    int error;
  } cases[] = {
      {"a 61st line before endless bytes", crlf(numbered_lines(60)) + "x", huge, 9},
      {"an endless second line", "a\r\n", huge, 9},
      {"lines of the longest length", longest + "\r\n" + longest, 0, 0},
      {"a line one byte longer", "a\r\n" + longest + "b\r\n", 0, 9},
  };
  for (const Case& c : cases) {
    // Size 0 stands for the length of the bytes, which makes the truncate leave the file as
    // written.
    write_sparse("UNIT5.DAT", c.bytes, c.size ? c.size : off_t(c.bytes.size()));
    EXPECT_EQ(error_of([] { read_unit_file("5"); }), c.error) << c.what;
    // The in-memory parser gets just the cases without holes. For the others the bytes alone are
    // different input: "a" CR LF is a single line and would give 62, not 9.
    if (c.size == 0) {
      EXPECT_EQ(error_of([&] { parse_unit_file(c.bytes); }), c.error) << c.what;
    }
  }
}

TEST_F(UnitFiles, ReadInPiecesAsRead) {
  // Line ends that fall on either side of the reader's 64 KiB pieces.
  const std::size_t piece = 64 * 1024;
  // 65535 bytes, so a CR put after it is the last byte of the first piece and an LF after that the
  // first of the second.
  const std::string fill(piece - 1, 'f');
  std::string cases[] = {
      fill + "\r\nsecond\r\n",            // CR the last byte of a piece, LF the first of the next
      fill + "x\r\nsecond\r\n",           // CR LF both in the next piece
      fill + "\r\n\nsecond",              // a lone LF after it begins a line
      "a\r" + fill + "\rlast\rline\r\n",  // CR alone ends lines
      crlf(numbered_lines(60)),
  };
  for (const std::string& bytes : cases) {
    write_bytes("UNIT5.DAT", bytes);
    // The whole-buffer parser serves as the reference for the reader that works in pieces.
    UnitFile read = read_unit_file("5"), parsed = parse_unit_file(bytes);
    EXPECT_EQ(read.line_count, parsed.line_count);
    ASSERT_EQ(read.items.size(), parsed.items.size());
    for (std::size_t k = 0; k < read.items.size(); ++k) {
      EXPECT_EQ(read.items[k].english, parsed.items[k].english) << k;
      EXPECT_EQ(read.items[k].spanish, parsed.items[k].spanish) << k;
      EXPECT_EQ(read.items[k].phonetic, parsed.items[k].phonetic) << k;
    }
  }
  // Fixed values as well, because two readers that agree could still both be wrong about the LF.
  EXPECT_EQ(parse_unit_file(cases[0]).items[0].spanish, "second");
  EXPECT_EQ(parse_unit_file(cases[2]).items[0].spanish, "\nsecond");
  // After 60 ended lines a single CR makes an empty 61st line, which is already one too many.
  EXPECT_EQ(error_of([] { parse_unit_file(crlf(numbered_lines(60)) + "\r"); }), 9);
}

TEST_F(UnitFiles, SetListWithinItsBound) {
  TitleList titles;
  // Two quotes and the text between them come to exactly most_small_file_bytes, the largest size
  // accepted.
  write_bytes("set1.lst", "\"" + std::string(most_small_file_bytes - 2, 't') + "\"");
  EXPECT_EQ(read_set_list("1", titles), 1);
  // Three bytes over the bound. The title could be read, but the size of the file decides, even
  // when the excess is blank.
  write_bytes("set1.lst", "A\r\n" + std::string(most_small_file_bytes, ' '));
  EXPECT_EQ(error_of([&] { read_set_list("1", titles); }), 9);
}

TEST_F(UnitFiles, NamesDifferingOnlyInCaseAreFound) {
  write_file("unit12.dat", crlf(unit_lines(20, true)));
  write_file("Set1.LST", "Uno\r\n");
  TitleList titles;
  EXPECT_EQ(read_set_list("1", titles), 1);
  std::array<Item, items_per_unit> items;
  // Asks for "12" and must find unit12.dat, whose name differs in case.
  for (std::size_t k = 0; k < 20; ++k) items[k] = read_unit_file("12").items[k];
  // Exchanges items 1 to 10 with 11 to 20, so the file has to change for the comparison below to
  // hold.
  std::swap_ranges(items.begin(), items.begin() + 10, items.begin() + 10);
  write_unit_file("12", 12, items);
  EXPECT_EQ(read_file("unit12.dat"), unit_file_bytes(12, items));
  EXPECT_FALSE(file_exists("UNIT12.DAT")) << "the file read is rewritten under its own name";
}

TEST_F(UnitFiles, SetListNamesFromTheTextAsTyped) {
  write_file("set02.lst", "A\r\n");
  TitleList titles;
  EXPECT_EQ(read_set_list("02", titles), 1);
  // "2" and "02" are the same number but name different files, so this one is not found.
  EXPECT_EQ(error_of([&] { read_set_list("2", titles); }), 53);
  EXPECT_EQ(error_of([&] { read_set_list("2/", titles); }), 64);
}

}  // namespace
