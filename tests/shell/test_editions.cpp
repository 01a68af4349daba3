// Bringing a lesson directory to a new edition: what is recognised, the stamp, failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "lesson/readers/editions.h"
#include "tests/lesson/lesson_support.h"
#include "tests/support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;
using lesson_test::crlf;

// A whole unit of one edition: its 20 items carry the edition's tag; rotated, the halves
// are exchanged as the drill writes them.
std::string unit(int number, const std::string& tag, bool rotated = false) {
  // Unit numbers up to 100 get three lines an item, 60 in all, and higher ones two, 40 in all. The
  // phon line carries no tag, so it is the same in both editions.
  std::vector<std::string> lines;
  for (int step = 0; step < 20; ++step) {
    // Unrotated, k runs 1 to 20. Rotated, step 0 gives 11, step 9 gives 20 and step 10 gives 1, so
    // items 11 to 20 come before 1 to 10.
    const int k = (rotated ? step + 10 : step) % 20 + 1;
    lines.push_back("English " + std::to_string(k) + " " + tag);
    lines.push_back("Spanish " + std::to_string(k) + " " + tag);
    if (number <= 100) lines.push_back("phon " + std::to_string(k));
  }
  return crlf(lines);
}

std::string hash_text(const std::string& bytes) {
  // Sixteen hex digits and the closing null. The padding with zeros matters, as the record's
  // reader refuses a shorter hash such as "ff".
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(content_hash(bytes)));
  return text;
}

// Edition 1 and 2 of two units (a three-line and a two-line one), a short-story unit
// that is never rotated, and a set list; edition 2 in shipped/.
class Editions2 : public ::testing::Test {
 protected:
  Editions2() {
    fs::create_directory("shipped");
    std::string record = "edition 2\n";
    // Number 0 marks the set list, which has titles and no items. Each record line holds the name,
    // the hash of the current edition, then that of the earlier one.
    for (const auto& [name, number] : names) {
      const std::string one = number ? unit(number, "one") : "1 Old titles\r\n";
      const std::string two = number ? unit(number, "two") : "1 New titles\r\n";
      write_bytes("shipped/" + name, two);
      record += name + " " + hash_text(two) + " " + hash_text(one) + "\n";
    }
    // value() throws if the record is refused, so no test goes on with an empty set of editions.
    editions = parse_editions(record).value();
  }
  EditionReport update(UpdateRequest request = {}) {
    return bring_to_current_edition(editions, shipped, request);
  }
  const std::vector<std::pair<std::string, int>> names = {
      {"UNIT5.DAT", 5}, {"UNIT301.DAT", 301}, {"UNIT320.DAT", 320}, {"set1.lst", 0}};
  // Declared before shipped on purpose: members are initialised in this order, and current_path()
  // has to be read once the temporary directory is the current one.
  TemporaryCurrentDirectory here;
  // Absolute, so it still leads to the shipped files when a test moves into a further temporary
  // directory.
  const std::string shipped = fs::current_path() / "shipped";
  Editions editions;
};

TEST_F(Editions2, EachFileIsJudgedByWhatItHolds) {
  // A current file is in neither list of the report, and its bytes stay as they were.
  enum Outcome { updated, current, kept };
  struct Case {
    const char* what;
    std::string name, holds;
    Outcome outcome;
    // Filled in only for updated cases; for the others the file is compared with holds.
    std::string after = {};
  };
  const Case cases[] = {
      {"edition 1", "UNIT5.DAT", unit(5, "one"), updated, unit(5, "two")},
      {"edition 1 rotated", "UNIT5.DAT", unit(5, "one", true), updated, unit(5, "two", true)},
      {"two-line, rotated", "UNIT301.DAT", unit(301, "one", true), updated, unit(301, "two", true)},
      {"current, rotated", "UNIT301.DAT", unit(301, "two", true), current},
      {"edited", "UNIT5.DAT", unit(5, "mine"), kept},
      {"rotated with lines past its items", "UNIT301.DAT", unit(301, "one", true) + "x\r\n", kept},
      {"never-rotated unit as shipped", "UNIT320.DAT", unit(320, "one"), updated, unit(320, "two")},
      {"never-rotated unit, halves exchanged", "UNIT320.DAT", unit(320, "one", true), kept},
      {"set list as shipped", "set1.lst", "1 Old titles\r\n", updated, "1 New titles\r\n"},
      {"set list with a title added", "set1.lst", "1 Old titles\r\n2 Mine\r\n", kept},
      {"empty", "UNIT5.DAT", "", kept},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case, so no file or stamp of the case before is seen. The other
    // recorded files are missing here and must not turn up in the report, which is why whole lists
    // are compared.
    TemporaryCurrentDirectory dir;
    write_bytes(c.name, c.holds);
    const EditionReport report = update();
    EXPECT_EQ(read_bytes(c.name), c.outcome == updated ? c.after : c.holds) << c.what;
    const std::vector<std::string> just_this{c.name}, none;
    EXPECT_EQ(report.updated, c.outcome == updated ? just_this : none) << c.what;
    EXPECT_EQ(report.kept, c.outcome == kept ? just_this : none) << c.what;
  }
}

TEST_F(Editions2, AStartLooksOnceForEachRecordAndTellsOfAKeptFileOnceForEachVersion) {
  const std::string record = "edition 2\nUNIT5.DAT 00000000000000ff\n";
  // The fixture's editions came from another record. Giving them this record's hash makes the
  // stamp that update leaves match looked_under(record), while one more line in the record changes
  // the hash and no longer matches.
  editions.fingerprint = content_hash(record);
  EXPECT_FALSE(looked_under(record));
  write_bytes("UNIT5.DAT", unit(5, "mine"));
  EditionReport first = update();
  EXPECT_EQ(first.kept, std::vector<std::string>{"UNIT5.DAT"});
  EXPECT_EQ(first.kept_from_new_version, std::vector<std::string>{"UNIT5.DAT"});
  EXPECT_TRUE(looked_under(record));
  EXPECT_FALSE(looked_under(record + "UNIT6.DAT 00000000000000ff\n"));

  // Looked at again (zav-units update) after the drill rotated it: old news.
  write_bytes("UNIT5.DAT", unit(5, "mine", true));
  const EditionReport after_drill = update();
  EXPECT_EQ(after_drill.kept, std::vector<std::string>{"UNIT5.DAT"});
  // The file is still listed as kept, but a kept file that is not news and no update leave nothing
  // to tell.
  EXPECT_EQ(edition_message(after_drill), "");

  // A later record: the kept unit is news only once a new version of it ships.
  editions.fingerprint += 1;
  EXPECT_TRUE(update().kept_from_new_version.empty());
  // Stands for a new shipped version. The learner's bytes match no recorded hash before or after,
  // so the file stays kept and only the news about it changes.
  editions.files["UNIT5.DAT"].current += 1;
  EXPECT_EQ(update().kept_from_new_version, std::vector<std::string>{"UNIT5.DAT"});
}

TEST_F(Editions2, OnlyCheckingChangesNoFileAndLeavesNoStamp) {
  write_bytes("UNIT5.DAT", unit(5, "one"));
  UpdateRequest check;
  check.check_only = true;
  // The report names what an update would change, though nothing is written.
  EXPECT_EQ(update(check).updated, std::vector<std::string>{"UNIT5.DAT"});
  EXPECT_EQ(read_bytes("UNIT5.DAT"), unit(5, "one"));
  // A stamp would make the next start take this record as looked at, with the unit still in
  // edition 1.
  EXPECT_FALSE(fs::exists(edition_stamp_name));
}

TEST_F(Editions2, ForcingTakesTheShippedFileOverTheLearnersOrWhereThereIsNone) {
  write_bytes("UNIT5.DAT", unit(5, "mine"));
  UpdateRequest force;
  // The first is a file that would otherwise be kept, the second one that is not in the directory
  // at all.
  force.forced = {"UNIT5.DAT", "set1.lst"};
  EXPECT_EQ(update(force).updated, (std::vector<std::string>{"UNIT5.DAT", "set1.lst"}));
  EXPECT_EQ(read_bytes("UNIT5.DAT"), unit(5, "two"));
  EXPECT_EQ(read_bytes("set1.lst"), "1 New titles\r\n");
  EXPECT_FALSE(fs::exists("UNIT301.DAT"));  // missing and not forced: stays missing
}

TEST_F(Editions2, AFileThatCannotBeUpdatedIsNamedAndLookedAtAgain) {
  write_bytes("UNIT5.DAT", unit(5, "one"));
  write_bytes("UNIT301.DAT", unit(301, "one"));
  // Removed after the record was read, so the unit is still recognised as edition 1 but its
  // replacement cannot be read. The other unit has to be updated all the same.
  fs::remove("shipped/UNIT5.DAT");
  const EditionReport report = update();
  EXPECT_EQ(report.updated, std::vector<std::string>{"UNIT301.DAT"});
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0], (std::pair<std::string, int>{"UNIT5.DAT", 53}));
  EXPECT_EQ(read_bytes("UNIT5.DAT"), unit(5, "one"));
  EXPECT_EQ(edition_message(report),
            "ZAV: lessons of edition 2: 1 file updated; not updated: UNIT5.DAT (error 53)");
  EXPECT_FALSE(fs::exists(edition_stamp_name));  // so the next start tries again
}

TEST(EditionMessage, NamesTheUpdatedCountAndTheKeptFilesOfANewEdition) {
  EditionReport report;
  report.edition = 20;
  report.kept = {"UNIT3.DAT", "UNIT4.DAT", "set2.lst"};
  // Kept files alone give no message; only kept_from_new_version is told. That is why UNIT4.DAT is
  // missing from the text below, whose hint takes the first file named as its example.
  EXPECT_EQ(edition_message(report), "");
  report.updated = {"UNIT1.DAT", "UNIT2.DAT"};
  report.kept_from_new_version = {"UNIT3.DAT", "set2.lst"};
  EXPECT_EQ(edition_message(report),
            "ZAV: lessons of edition 20: 2 files updated; kept as you changed them: UNIT3.DAT, "
            "set2.lst (zav-units update --force UNIT3.DAT takes the new one)");
  report.kept_from_new_version.clear();
  EXPECT_EQ(edition_message(report), "ZAV: lessons of edition 20: 2 files updated");
}

TEST(EditionRecord, RefusesWhatIsNotARecordOfLessonFiles) {
  const std::string hash = "00000000000000ff";
  struct Case {
    std::string text;
    bool taken;
  };
  // A file line needs a unit or set list name and full 16-digit hashes. The "-" in the first case
  // takes the place of the current hash, for a file that is no longer shipped.
  const Case cases[] = {
      {"edition 3\nUNIT1.DAT " + hash + "\nset12.lst - " + hash + "\n", true},
      {"UNIT1.DAT " + hash + "\n", false},  // no edition
      {"edition 3\nZAV.DAT " + hash + "\n", false},
      {"edition 3\nZAV.LOG " + hash + "\n", false},
      {"edition 3\nUNIT1.DAT ff\n", false},
      {"edition 3\nUNIT1.DAT\n", false},
      {"edition x\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_editions(c.text).has_value(), c.taken) << c.text;
  const Editions taken = parse_editions(cases[0].text).value();
  EXPECT_EQ(taken.edition, 3);
  EXPECT_EQ(taken.files.size(), 1u);  // a file no longer shipped is left alone
  EXPECT_EQ(taken.files.at("UNIT1.DAT").current, 0xffu);
}

// Reads the real lessons in the source tree, so changing a recorded lesson without recording its
// new hash fails here.
TEST(EditionRecord, TheShippedLessonsAreTheCurrentEditionOfTheRecord) {
  const std::string lessons = std::string(ZAV_SOURCE_DIR) + "/lessons";
  const auto editions = parse_editions(read_bytes(editions_path(lessons)));
  ASSERT_TRUE(editions);
  // Without this an empty record would pass, as the loop would compare nothing.
  ASSERT_FALSE(editions->files.empty());
  for (const auto& [name, file] : editions->files)
    EXPECT_EQ(content_hash(read_bytes(lessons + "/" + name)), file.current) << name;
}

}  // namespace
