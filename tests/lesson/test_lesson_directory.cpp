// Where ZAV runs the lesson program, and filling the learner's lesson directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "lesson/readers/editions.h"
#include "lesson/readers/lesson_directory.h"
#include "tests/support/checks.h"
#include "tests/support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

// Checks how the program recognises a directory holding its files, where it looks for the
// learner's and the shipped lessons, and how the first is filled from the second. The tests that
// touch files use relative names inside a TemporaryCurrentDirectory, so that object has to exist
// before the first write. Fill tests start from a small shipped folder built by their fixture,
// call fill_lesson_dir, then compare names, bytes, mode or the LaunchFailure thrown.
TEST(LessonDirectory, TheProgramFilesAreZavDatOrAUnitFileInAnyCase) {
  struct Case {
    std::string name;
    bool holds;
  };
  // clang-format off
  const Case cases[] = {
      {"ZAV.DAT", true}, {"zav.dat", true},   {"UNIT1.DAT", true},  {"unit301.dat", true},
      {"UNIT.DAT", false}, {"GO.DAT", false}, {"set1.lst", false},  {"UNIT1.DAT.bak", false},
      {"notes.txt", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new directory for each case: a ZAV.DAT left from the first case would make GO.DAT seem to
    // hold program files too.
    TemporaryCurrentDirectory here;
    write_bytes(c.name, "x");
    EXPECT_EQ(holds_program_files("."), c.holds) << c.name;
  }
  TemporaryCurrentDirectory here;
  EXPECT_FALSE(holds_program_files("."));
  fs::create_directory("ZAV.DAT");  // a directory of that name is not the settings file
  EXPECT_FALSE(holds_program_files("."));
  EXPECT_FALSE(holds_program_files("missing"));
}

TEST(LessonDirectory, TheLearnersDirectoryFollowsXdgDataHomeThenHome) {
  EXPECT_EQ(learner_lesson_dir("/data", "/home/learner"), "/data/zav");
  EXPECT_EQ(learner_lesson_dir(nullptr, "/home/learner"), "/home/learner/.local/share/zav");
  // An empty or relative XDG_DATA_HOME counts as unset, since the XDG convention takes absolute
  // paths there.
  EXPECT_EQ(learner_lesson_dir("", "/home/learner"), "/home/learner/.local/share/zav");
  EXPECT_EQ(learner_lesson_dir("data", "/home/learner"), "/home/learner/.local/share/zav");
  // With no usable home either, the answer is an empty string, not a path starting at the root or
  // the current directory.
  EXPECT_EQ(learner_lesson_dir(nullptr, ""), "");
  EXPECT_EQ(learner_lesson_dir(nullptr, nullptr), "");
}

TEST(LessonDirectory, ShippedLessonsInstalledFirstThenTheBuildTree) {
  TemporaryCurrentDirectory here;
  const std::string root = fs::current_path();
  fs::create_directories("usr/bin");
  EXPECT_EQ(shipped_lessons_dir(root + "/usr/bin"), "");
  EXPECT_EQ(shipped_lessons_dir(""), "");
  fs::create_directories("usr/bin/lessons");
  EXPECT_EQ(shipped_lessons_dir(root + "/usr/bin"), root + "/usr/bin/lessons");
  // Both places exist from here on, so the result shows that share/zav is tried before the lessons
  // beside the program. The ".." stays in the path as text.
  fs::create_directories("usr/share/zav/lessons");
  EXPECT_EQ(shipped_lessons_dir(root + "/usr/bin"), root + "/usr/bin/../share/zav/lessons");
}

class FillLessonDir : public ::testing::Test {
 protected:
  // Members are built before the constructor body runs, so these relative paths already land in
  // the temporary directory although it is declared last.
  FillLessonDir() {
    fs::create_directory("shipped");
    write_bytes("shipped/ZAV.DAT", "7,0,5,33,\"E\"\r\n");
    write_bytes("shipped/UNIT1.DAT", "one\r\n");
    write_bytes("shipped/set1.lst", "titles\r\n");
    fs::create_directory("shipped/folder");  // only files are shipped lessons
  }
  // Sorted because directory_iterator gives no fixed order. The order is by byte, which puts
  // capitals first: "ZAV.DAT" before "set1.lst".
  static std::vector<std::string> names(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
  TemporaryCurrentDirectory here;
};

TEST_F(FillLessonDir, FirstUseCreatesTheDirectoryAndCopiesEveryFile) {
  fill_lesson_dir("home/.local/share/zav", "shipped");
  const std::string dir = "home/.local/share/zav";
  EXPECT_EQ(names(dir), (std::vector<std::string>{"UNIT1.DAT", "ZAV.DAT", "set1.lst"}));
  for (const std::string& name : names(dir))
    EXPECT_EQ(read_bytes(dir + "/" + name), read_bytes("shipped/" + name));
  struct stat info;
  ASSERT_EQ(stat(dir.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode; what remains must give access to the owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FillLessonDir, AFileAlreadyThereIsNeverOverwrittenWhateverTheCaseOfItsName) {
  fs::create_directory("mine");
  write_bytes("mine/UNIT1.DAT", "rotated\r\n");
  // Differs from the shipped ZAV.DAT in case alone. On a case-sensitive file system a plain test
  // for the exact name would miss it and add a second settings file.
  write_bytes("mine/zav.dat", "4,1,2,33,\"S\"\r\n");
  write_bytes("mine/UNIT77.DAT", "my own\r\n");
  fill_lesson_dir("mine", "shipped");
  EXPECT_EQ(names("mine"),
            (std::vector<std::string>{"UNIT1.DAT", "UNIT77.DAT", "set1.lst", "zav.dat"}));
  EXPECT_EQ(read_bytes("mine/UNIT1.DAT"), "rotated\r\n");
  EXPECT_EQ(read_bytes("mine/zav.dat"), "4,1,2,33,\"S\"\r\n");
  EXPECT_EQ(read_bytes("mine/set1.lst"), "titles\r\n");  // a missing file comes back
}

TEST_F(FillLessonDir, WithoutShippedLessonsOnlyTheDirectoryIsMade) {
  fill_lesson_dir("empty", "");
  EXPECT_TRUE(fs::is_directory("empty"));
  EXPECT_TRUE(names("empty").empty());
}

TEST_F(FillLessonDir, AFailureNamesThePathAndWhy) {
  write_bytes("file", "");
  try {
    fill_lesson_dir("file/zav", "shipped");
    FAIL() << "a directory inside a file was made";
  } catch (const LaunchFailure& failure) {
    EXPECT_EQ(failure.doing, "create");
    EXPECT_EQ(failure.path, "file");  // the part of the path that is in the way
    EXPECT_EQ(failure.error, ENOTDIR);
  }
  try {
    // Here the target can be made, so the failure has to name the source directory and the reading
    // of it.
    fill_lesson_dir("target", "missing");
    FAIL() << "missing shipped lessons were read";
  } catch (const LaunchFailure& failure) {
    EXPECT_EQ(failure.doing, "read");
    EXPECT_EQ(failure.path, "missing");
    EXPECT_EQ(failure.error, ENOENT);
  }
}

}  // namespace
