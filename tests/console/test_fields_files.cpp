/*
 * Tests the reading of comma-separated fields and the file layer: finding names, bounded reading,
 * creating and replacing whole files, writers' turns and file stamps. The file tests work on real
 * files in the current directory, often counting its entries to show that no temporary or second
 * file stays behind. Errors raised by the code come back as numbers through error_of, where 0
 * means that none was raised, while create_whole and replace_whole return the operating system's
 * own error in their result.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>

#include <filesystem>

#include "console/failure.h"
#include "console/fields.h"
#include "console/files.h"
#include "console/whole_file.h"
#include "tests/support/app_fixture.h"
#include "tests/support/checks.h"

namespace {

TEST(Fields, QuotedUnquotedAndTheLoneLineFeed) {
  // The fields end in different ways: at a comma, at a carriage return with line feed, at the
  // blank before a quote, and, for the quote left open, at the end of the text. Blanks inside
  // quotes stay, those after plain text go.
  FieldReader r("7, 0 \r\n5\n3 \"a, b\" ,plain  ,\"open");
  EXPECT_EQ(r.number_field(), 7);
  EXPECT_EQ(r.number_field(), 0);
  EXPECT_EQ(r.number_field(), 53);  // a lone line feed inside a number is ignored
  EXPECT_EQ(r.text_field(), "a, b");
  EXPECT_EQ(r.text_field(), "plain");
  EXPECT_EQ(r.text_field(), "open");
  EXPECT_TRUE(r.at_end());
  EXPECT_EQ(error_of([&] { r.number_field(); }), 62);
}

TEST(Fields, EmptyLinesAreEmptyTexts) {
  FieldReader r("\r\nsecond\r\n");
  EXPECT_EQ(r.text_field(), "");
  // The line end after "second" closes that field and does not begin a third, empty one.
  EXPECT_EQ(r.text_field(), "second");
  EXPECT_TRUE(r.at_end());
}

// Each test of the file layer, and so each of its failure paths, ends with as many
// descriptors open as it began with.
class Files : public AppFixture {
 protected:
  void TearDown() override {
    EXPECT_EQ(open_descriptor_count(), open_at_start_) << "a descriptor was left open";
  }

 private:
  // Counted once the AppFixture base is built, so descriptors opened by its constructor belong to
  // the starting count.
  int open_at_start_ = open_descriptor_count();
};

TEST_F(Files, NamesWithSeparatorsOrControlsOpenNothing) {
  for (const char* name : {"UNIT../x.DAT", "set1/.lst", "UNIT\x01.DAT", "a\nb"})
    EXPECT_EQ(error_of([&] { read_whole_file(name, most_small_file_bytes); }), 64) << name;
  EXPECT_EQ(error_of([&] { read_whole_file("missing.DAT", most_small_file_bytes); }), 53);
  // A name of 300 bytes is longer than the usual limit of 255, and is refused as a bad name, not
  // reported as a missing file.
  EXPECT_EQ(error_of([&] { read_whole_file(std::string(300, 'a'), most_small_file_bytes); }), 64);
}

TEST_F(Files, ReplaceKeepsModeAndLeavesNoTemporary) {
  write_file("UNIT5.DAT", "old");
  ::chmod("UNIT5.DAT", 0640);
  replace_file("UNIT5.DAT", "new\r\n");
  EXPECT_EQ(read_file("UNIT5.DAT"), "new\r\n");
  struct stat info;
  ::stat("UNIT5.DAT", &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // The iterator leaves out "." and "..", so 1 means the replaced file alone.
  auto entries = std::distance(std::filesystem::directory_iterator("."), {});
  EXPECT_EQ(entries, 1);
}

TEST_F(Files, AWholeFileIsCreatedOnlyWhereItsNameIsFree) {
  std::filesystem::create_directory("sub");
  write_file("sub/UNIT1.DAT", "the learner's");
  for (const char* name : {"UNIT1.DAT", "UNIT2.DAT"}) {
    // A name already taken is no error: the result is 0 for both names, and only the contents read
    // below tell which file was created.
    const WholeFileResult created = create_whole("sub", name, "shipped\r\n", 0644);
    EXPECT_EQ(created.error, 0) << name;
  }
  EXPECT_EQ(read_file("sub/UNIT1.DAT"), "the learner's");
  EXPECT_EQ(read_file("sub/UNIT2.DAT"), "shipped\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("sub"), {}), 2);
  const WholeFileResult nowhere = create_whole("missing", "UNIT1.DAT", "x", 0644);
  EXPECT_EQ(nowhere.error, ENOENT);
  // Here the new file could not be made at all; a write that fails after that, as in the next
  // test, leaves this flag false.
  EXPECT_TRUE(nowhere.refused_new_file);
}

// A write that stops short (here the file size limit) leaves the old file, or none, and
// no temporary beside it; the error comes back as the operating system gave it.
TEST_F(Files, AWholeFileCutShortLeavesWhatWasThere) {
  write_file("UNIT1.DAT", "old");
  const std::string long_text(4096, 'x');
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a write passes the limit; ignored, the write
  // fails with EFBIG instead.
  auto* saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, since without privileges a lowered hard limit could not be
  // raised again.
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const WholeFileResult replaced = replace_whole(".", "UNIT1.DAT", {long_text}, 0644);
  const WholeFileResult created = create_whole(".", "UNIT2.DAT", long_text, 0644);
  // Results are collected first and judged once the limit is lifted, because a failure report
  // written to a file would meet the limit too.
  const int raised = error_of([&] { replace_file("UNIT1.DAT", long_text); });
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);
  EXPECT_EQ(replaced.error, EFBIG);
  EXPECT_FALSE(replaced.refused_new_file);
  EXPECT_EQ(created.error, EFBIG);
  EXPECT_EQ(raised, 61);  // the disk is full, as the drill says it
  EXPECT_EQ(read_file("UNIT1.DAT"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(Files, OnlyReplacementsNoRunningWriterOwnsAreRemoved) {
  // A writer killed between naming its replacement and renaming it leaves that file,
  // named by its process; one still running must keep its own. Only a writer of the
  // file looks for them: a read never sweeps the directory.
  const std::string mine = ".UNIT5.DAT." + std::to_string(::getpid()) + "-0000abcd.new";
  // The parent process is sure to be another one that is running, which makes its number fit for a
  // live writer's file.
  const std::string parents = ".UNIT5.DAT." + std::to_string(::getppid()) + "-0000abcd.new";
  const std::string old_parents = ".UNIT5.DAT." + std::to_string(::getppid()) + "-0000beef.new";
  const std::string gone = ".UNIT5.DAT.99999999-0000abcd.new";  // above any process number
  struct Case {
    std::string name;
    bool kept;
  } cases[] = {
      {mine, true},
      {parents, true},
      {old_parents, false},  // its number may have been given to another process
      {gone, false},
      {".UNIT5.DAT.new", true},  // not a name of ours
      {".UNIT5.DAT.99999999.new", true},
      {".UNIT6.DAT.99999999-0000abcd.new", true},  // another file's
  };
  // Reading goes first and must leave every file; replacing then removes the ones not marked kept.
  // The files are written afresh in each round.
  for (bool by_read : {true, false}) {
    write_file("UNIT5.DAT", "whole");
    for (const Case& c : cases) write_file(c.name, "whole too");
    // The age is set after the writing, which would otherwise make the file new again. Two days
    // are 172800 seconds.
    const time_t then = ::time(nullptr) - 2 * 86400;
    struct timeval two_days_ago[2] = {{then, 0}, {then, 0}};
    ::utimes(old_parents.c_str(), two_days_ago);
    if (by_read)
      EXPECT_EQ(read_whole_file("UNIT5.DAT", most_small_file_bytes), "whole");
    else
      replace_file("UNIT5.DAT", "new");
    for (const Case& c : cases)
      EXPECT_EQ(file_exists(c.name), c.kept || by_read)
          << c.name << (by_read ? " read" : " replace");
  }
}

// One writer at a time; a turn never given back (a stopped program's) delays the next
// writer a little and never hangs it.
TEST_F(Files, WritersTakeTurnsAndTheWaitIsBounded) {
  // Held through a pointer so that the turn can be given back in the middle of the test.
  auto first = std::make_unique<DirectoryTurn>();
  EXPECT_TRUE(first->held());
  const auto asked = std::chrono::steady_clock::now();
  // The second turn is asked for while the first is held, so it waits, gives up and reports that
  // it is not held.
  EXPECT_FALSE(DirectoryTurn().held());
  const auto waited = std::chrono::steady_clock::now() - asked;
  EXPECT_GE(waited, std::chrono::seconds(1));
  EXPECT_LT(waited, std::chrono::seconds(10));
  first.reset();
  EXPECT_TRUE(DirectoryTurn().held());
}

TEST_F(Files, TheStampTellsEveryNewVersion) {
  write_file("UNIT5.DAT", "old");
  // The name is given in lower case, so the stamp must be that of the file actually found.
  const FileStamp read = InputFile("unit5.dat").stamp();
  EXPECT_EQ(read, file_stamp("UNIT5.DAT"));
  EXPECT_EQ(file_stamp("missing"), FileStamp{});
  // The bytes are the same as before, so a stamp made from the contents alone would fail here.
  replace_file("UNIT5.DAT", "old");
  EXPECT_NE(file_stamp("UNIT5.DAT"), read) << "replaced by the same bytes";
  const FileStamp replaced = file_stamp("UNIT5.DAT");
  write_file("UNIT5.DAT", "newer");
  EXPECT_NE(file_stamp("UNIT5.DAT"), replaced) << "written in place";
}

TEST_F(Files, AnythingButARegularFileIsRefusedWithoutWaiting) {
  // Opening a pipe for reading normally blocks until a writer comes, and none comes here: a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo("fifo.DAT", 0644), 0);
  ASSERT_EQ(::mkdir("dir.DAT", 0755), 0);
  // The link leads to a device that never ends, so the kind of file must be judged behind the
  // link.
  ASSERT_EQ(::symlink("/dev/zero", "zero.DAT"), 0);
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "socket.DAT");
  // bind alone creates the socket's file in the directory; nothing needs to listen.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (const char* name : {"fifo.DAT", "dir.DAT", "zero.DAT", "socket.DAT"})
    EXPECT_EQ(error_of([&] { read_whole_file(name, most_small_file_bytes); }), 75) << name;
  ::close(listener);
}

TEST_F(Files, AFileLongerThanItsBoundIsRefused) {
  struct Case {
    std::size_t size, bound;
    int error;
  } cases[] = {{0, 10, 0}, {10, 10, 0}, {11, 10, 9}, {100000, 10, 9}, {100000, 100000, 0}};
  for (const Case& c : cases) {
    std::string bytes(c.size, 'x');
    write_file("ZAV.DAT", bytes);
    // The inner check compares the bytes when the read succeeds; when it raises, that check is
    // never reached and the number decides. A file of exactly the bound, 10 of 10, is read, and 11
    // gives error 9.
    EXPECT_EQ(error_of([&] { EXPECT_EQ(read_whole_file("ZAV.DAT", c.bound), bytes); }), c.error)
        << c.size << " bytes, bound " << c.bound;
  }
}

TEST_F(Files, NamesDifferingOnlyInCaseAreFoundTheExactOneFirst) {
  struct Case {
    std::vector<std::string> present;
    std::string found;  // empty: not found
  } cases[] = {
      {{"unit12.dat"}, "unit12.dat"},
      {{"unit12.dat", "UNIT12.DAT"}, "UNIT12.DAT"},
      {{"unit12.dat", "Unit12.Dat"}, "Unit12.Dat"},  // the first in byte order
      {{"UNIT12.DAT.old", "unit120.dat"}, ""},
  };
  for (const Case& c : cases) {
    // Each file holds its own name, so the text read tells which one was opened. "Unit12.Dat" wins
    // over "unit12.dat" because U (0x55) sorts before u (0x75).
    for (const std::string& name : c.present) write_file(name, name);
    if (c.found.empty()) {
      EXPECT_EQ(error_of([] { read_whole_file("UNIT12.DAT", most_small_file_bytes); }), 53);
    } else {
      EXPECT_EQ(read_whole_file("UNIT12.DAT", most_small_file_bytes), c.found);
      replace_file("UNIT12.DAT", "new");
      EXPECT_EQ(read_file(c.found), "new") << "the file read is the one replaced";
      EXPECT_EQ(std::size_t(std::distance(std::filesystem::directory_iterator("."), {})),
                c.present.size())
          << "no second file";
    }
    // The next case must not find the files of this one.
    for (const std::string& name : c.present) std::filesystem::remove(name);
  }
}

TEST_F(Files, AProtectedDirectoryTakesInPlaceWhatItsFileAllows) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root writes anywhere; the end-to-end test runs as another user";
  // With the directory closed to new files, only writing into the existing file is left. That
  // works for ZAV.DAT; a read-only file, a symbolic link, a file with a second name and a missing
  // file each give error 70.
  struct Case {
    const char* name;
    mode_t file_mode;
    int error;
  } cases[] = {{"ZAV.DAT", 0644, 0},
               {"UNIT5.DAT", 0444, 70},
               {"linked.DAT", 0644, 70},
               {"hard.DAT", 0644, 70},
               {"new.DAT", 0644, 70}};
  write_file("ZAV.DAT", "old");
  write_file("UNIT5.DAT", "old");
  write_file("hard.DAT", "old");
  ASSERT_EQ(::link("hard.DAT", "hard-too.DAT"), 0);
  ASSERT_EQ(::symlink("ZAV.DAT", "linked.DAT"), 0);
  // chmod follows linked.DAT to ZAV.DAT and sets the same mode again; for new.DAT, which does not
  // exist, it fails without effect.
  for (const Case& c : cases) ::chmod(c.name, c.file_mode);
  ::chmod(".", 0555);
  for (const Case& c : cases)
    EXPECT_EQ(error_of([&] { replace_file(c.name, "new, and longer"); }), c.error) << c.name;
  ::chmod(".", 0755);
  EXPECT_EQ(read_file("ZAV.DAT"), "new, and longer");
  EXPECT_EQ(read_file("UNIT5.DAT"), "old");
  // Both hard links share one content, so writing through hard.DAT would show here under the other
  // name.
  EXPECT_EQ(read_file("hard-too.DAT"), "old");
  EXPECT_FALSE(file_exists("new.DAT"));
}

}  // namespace
