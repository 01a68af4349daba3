#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "console/failure.h"
#include "console/fields.h"
#include "console/files.h"
#include "tests/support/app_fixture.h"
#include "tests/support/checks.h"

namespace {

TEST(Fields, QuotedUnquotedAndTheLoneLineFeed) {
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
  EXPECT_EQ(r.text_field(), "second");
  EXPECT_TRUE(r.at_end());
}

using Files = AppFixture;

TEST_F(Files, NamesWithSeparatorsOrControlsOpenNothing) {
  for (const char* name : {"UNIT../x.DAT", "set1/.lst", "UNIT\x01.DAT", "a\nb"})
    EXPECT_EQ(error_of([&] { read_whole_file(name); }), 64) << name;
  EXPECT_EQ(error_of([&] { read_whole_file("missing.DAT"); }), 53);
  EXPECT_EQ(error_of([&] { read_whole_file(std::string(300, 'a')); }), 64);
}

TEST_F(Files, ReplaceKeepsModeAndLeavesNoTemporary) {
  write_file("UNIT5.DAT", "old");
  ::chmod("UNIT5.DAT", 0640);
  replace_file("UNIT5.DAT", "new\r\n");
  EXPECT_EQ(read_file("UNIT5.DAT"), "new\r\n");
  struct stat info;
  ::stat("UNIT5.DAT", &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  auto entries = std::distance(std::filesystem::directory_iterator("."), {});
  EXPECT_EQ(entries, 1);
}

TEST_F(Files, AReplacementLeftByAKillIsRemovedAtTheNextRead) {
  write_file("UNIT5.DAT", "whole");
  write_file(".UNIT5.DAT.new", "whole too");
  EXPECT_EQ(read_whole_file("UNIT5.DAT"), "whole");
  EXPECT_FALSE(file_exists(".UNIT5.DAT.new"));
}

TEST_F(Files, ReadOnlyDirectoryIsWriteProtected) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere; the tmpfs end-to-end test covers this";
  write_file("ZAV.DAT", "old");
  ::chmod(".", 0555);
  EXPECT_EQ(error_of([&] { replace_file("ZAV.DAT", "new"); }), 70);
  ::chmod(".", 0755);
  EXPECT_EQ(read_file("ZAV.DAT"), "old");
}

}  // namespace
