// The progress log's line format and its append.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "console/text.h"
#include "lesson/readers/progress_log.h"
#include "tests/support/checks.h"
#include "tests/support/temporary_directory.h"

namespace {

// Tests the progress log first as text, then as a file. Entries built here go through
// progress_line and back through parse_progress_line, and malformed lines must be refused by the
// same parser. Timestamps are made under a temporary TZ and have to satisfy that parser as well.
// The Append tests work on real files in a temporary directory and cover leftovers of a cut write,
// a lock held elsewhere, a write-only log and things that are not regular files.
ProgressEntry entry(const char* when, bool spanish_first, int score, int help, std::string unit) {
  return ProgressEntry{when, spanish_first, score, help, std::move(unit)};
}

// Compares field by field, so a failure tells which part of the line was lost.
void expect_same(const ProgressEntry& a, const ProgressEntry& b) {
  EXPECT_EQ(a.when, b.when);
  EXPECT_EQ(a.spanish_to_english, b.spanish_to_english);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.help_screens, b.help_screens);
  EXPECT_EQ(a.unit_text, b.unit_text);
}

TEST(ProgressLog, LineFormat) {
  EXPECT_EQ(progress_line(entry("2026-03-14T09:26:53+01:00", false, 17, 2, "301")),
            "2026-03-14T09:26:53+01:00 en-es 17 2 301\r\n");
  // The unit comes last because it may hold blanks: after the fourth blank the rest of the line,
  // here "3 01", belongs to it.
  EXPECT_EQ(progress_line(entry("2026-11-02T23:59:60-09:30", true, 0, 0, "3 01")),
            "2026-11-02T23:59:60-09:30 es-en 0 0 3 01\r\n");
}

TEST(ProgressLog, EveryLineWrittenReadsBack) {
  // The help count 123456789 has nine digits; the ten digits of 1234567890 are refused in the next
  // test.
  const ProgressEntry entries[] = {
      entry("2026-03-14T09:26:53+01:00", false, 17, 2, "301"),
      entry("2026-12-31T00:00:00-03:00", true, 20, 123456789, "5"),
      entry("2026-01-01T12:00:00+00:00", false, 0, 0, "3 01"),  // blanks inside the unit
      entry("2026-01-01T12:00:00+00:00", false, 9, 1, utf8_to_cp437("ñ \"a\"")),  // quotes
      entry("2026-01-01T12:00:00+00:00", false, 9, 1, ""),  // UNIT.DAT: an empty entry
  };
  for (const ProgressEntry& e : entries) {
    std::string line = progress_line(e);
    ASSERT_TRUE(line.ends_with("\r\n"));
    line.pop_back();  // the reader gets a line without its LF, with or without the CR
    std::optional<ProgressEntry> read = parse_progress_line(line);
    ASSERT_TRUE(read) << line;
    expect_same(*read, e);
    // Takes off the CR too, so the same entry is parsed once with it and once without.
    line.pop_back();
    ASSERT_TRUE(parse_progress_line(line)) << line;
  }
}

TEST(ProgressLog, LinesNotOfTheFormatAreRefused) {
  // After the first two, each row is the valid line "2026-03-14T09:26:53+01:00 en-es 17 2 301"
  // with one thing spoilt. The blank before the unit is required even when the unit is empty,
  // which tells an empty unit from a cut line. One CR at the end is accepted, but a second counts
  // as a control character.
  const char* refused[] = {
      "",
      "garbage",
      "2026-03-14T09:26:53+01:00 en-es 17 2",  // cut before the unit's blank
      "2026-03-14T09:26:53+01:00 en-es 17",
      "2026-03-14 09:26:53+01:00 en-es 17 2 301",
      "2026-03-14T09:26:53 en-es 17 2 301",        // no offset
      "2026-13-14T09:26:53+01:00 en-es 17 2 301",  // month 13
      "2026-03-00T09:26:53+01:00 en-es 17 2 301",
      "2026-03-14T24:00:00+01:00 en-es 17 2 301",
      "2026-03-14T09:26:53*01:00 en-es 17 2 301",
      "2026-03-14T09:26:5x+01:00 en-es 17 2 301",
      "2026-03-14T09:26:53+01:00 EN-ES 17 2 301",
      "2026-03-14T09:26:53+01:00 en-es 21 2 301",  // more than 20
      "2026-03-14T09:26:53+01:00 en-es -1 2 301",
      "2026-03-14T09:26:53+01:00 en-es 1.5 2 301",
      "2026-03-14T09:26:53+01:00 en-es  17 2 301",  // an empty field
      "2026-03-14T09:26:53+01:00 en-es 17 x 301",
      "2026-03-14T09:26:53+01:00 en-es 017 2 301",  // the writer writes no leading zero
      "2026-03-14T09:26:53+01:00 en-es 17 02 301",
      "2026-03-14T09:26:53+01:00 en-es 17 1234567890 301",
      "2026-03-14T09:26:53+01:00 en-es 17 2 30\t1",  // a control character in the unit
      "2026-03-14T09:26:53+01:00 en-es 17 2 301\r\r",
  };
  for (const char* line : refused) EXPECT_FALSE(parse_progress_line(line)) << line;
}

// Sets TZ for the life of the object.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library take up the new TZ before local times are computed.
    tzset();
  }
  ~TimeZone() {
    // The optional keeps a TZ that was unset apart from one set to an empty string, and each is
    // put back as it was.
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(ProgressLog, TimestampIsLocalWithItsOffset) {
  struct Case {
    // POSIX zone strings count the offset westwards, so "-5:30" lies ahead of UTC: 09:26:53 plus
    // 5:30 gives 14:56:53. Likewise "3" lies behind it and gives 06:26:53.
    const char* zone;
    const char* expected;
  } cases[] = {
      {"UTC0", "2026-03-14T09:26:53+00:00"},
      {"<+0530>-5:30", "2026-03-14T14:56:53+05:30"},
      {"<-03>3", "2026-03-14T06:26:53-03:00"},
  };
  const std::time_t moment = 1773480413;  // 2026-03-14 09:26:53 UTC
  for (const Case& c : cases) {
    // Destroyed at the end of each round, so the old zone is back before the next one is set.
    TimeZone zone(c.zone);
    std::string stamp = local_timestamp(moment);
    EXPECT_EQ(stamp, c.expected) << c.zone;
    EXPECT_TRUE(parse_progress_line(stamp + " en-es 1 0 1")) << stamp;
  }
}

class Append : public ::testing::Test {
 protected:
  TemporaryCurrentDirectory directory;
};

TEST_F(Append, AddsToTheEndAndCreatesTheFile) {
  // No ZAV.LOG exists yet, so this call must create it; the next must leave its line in place.
  EXPECT_TRUE(append_progress_line("ZAV.LOG", "one\r\n"));
  EXPECT_TRUE(append_progress_line("ZAV.LOG", "two\r\n"));
  EXPECT_EQ(read_bytes("ZAV.LOG"), "one\r\ntwo\r\n");
}

// What a program killed in the middle of its write leaves at the end, and what the
// next append makes of it.
TEST_F(Append, ALinePieceLeftByAKilledWriterIsCutOff) {
  // Longer than any leftover the append will treat as a cut progress line. The last case expects
  // these 5000 bytes kept and closed with CR LF, so the new line still starts on its own.
  const std::string long_piece(5000, 'x');
  struct Case {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"nothing", "", "three\r\n"},
      {"whole lines", "one\r\n", "one\r\nthree\r\n"},
      {"a piece after a line", "one\r\n2026-03-14T09:26:53+01:00 en-es 17 2 3", "one\r\nthree\r\n"},
      {"a piece alone", "2026-03-14T09:26:53+01:00 en", "three\r\n"},
      {"a piece cut after its CR", "one\r\ntwo\r", "one\r\nthree\r\n"},
      {"no line of ours, so kept", "one\r\n" + long_piece,
       "one\r\n" + long_piece + "\r\nthree\r\n"},
  };
  for (const Case& c : cases) {
    write_bytes("ZAV.LOG", c.before);
    EXPECT_TRUE(append_progress_line("ZAV.LOG", "three\r\n")) << c.name;
    EXPECT_EQ(read_bytes("ZAV.LOG"), c.after) << c.name;
  }
}

TEST_F(Append, AProgramHoldingTheLogDelaysTheAppendButNeverStopsIt) {
  write_bytes("ZAV.LOG", "one\r\n");
  // flock locks belong to the open file description, so this separate open conflicts with the
  // append even inside one process.
  int holder = ::open("ZAV.LOG", O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  // The lock is released only after this call, so an append that waited for it without limit would
  // hang the test. It has to write in the end without the lock.
  EXPECT_TRUE(append_progress_line("ZAV.LOG", "two\r\n"));
  ::close(holder);
  EXPECT_EQ(read_bytes("ZAV.LOG"), "one\r\ntwo\r\n");
}

TEST_F(Append, ALogThatAllowsOnlyWritingIsStillAppendedTo) {
  write_bytes("ZAV.LOG", "one\r\n");
  // Without read permission the append can't look at how the log ends, yet the line must still be
  // added.
  ASSERT_EQ(::chmod("ZAV.LOG", 0200), 0);
  EXPECT_TRUE(append_progress_line("ZAV.LOG", "two\r\n"));
  // Readable again, or the check below could not open the file.
  ASSERT_EQ(::chmod("ZAV.LOG", 0600), 0);
  EXPECT_EQ(read_bytes("ZAV.LOG"), "one\r\ntwo\r\n");
}

TEST_F(Append, RefusesAnythingButARegularFileWithoutWaiting) {
  write_bytes("elsewhere", "kept\r\n");
  std::filesystem::create_directory("dir.log");
  std::filesystem::create_symlink("elsewhere", "link.log");
  ASSERT_EQ(mkfifo("fifo.log", 0600), 0);
  EXPECT_FALSE(append_progress_line("dir.log", "x\r\n"));
  EXPECT_FALSE(append_progress_line("link.log", "x\r\n"));
  // Opening a FIFO for writing normally blocks until someone reads from it, so a plain open would
  // hang here.
  EXPECT_FALSE(append_progress_line("fifo.log", "x\r\n")) << "no reader";
  // O_NONBLOCK lets this open return although there is no writer. With a reader present an open
  // for writing could succeed, so the append must refuse because of the kind of file.
  int reader = ::open("fifo.log", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(append_progress_line("fifo.log", "x\r\n")) << "with a reader";
  char byte;
  // read gives 0 when no writer is open and -1 when one is but the pipe is empty; either way no
  // byte came through. A result of 1 would mean the line got in.
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into it";
  ::close(reader);
  EXPECT_EQ(read_bytes("elsewhere"), "kept\r\n");
  EXPECT_TRUE(std::filesystem::is_directory("dir.log"));
}

}  // namespace
