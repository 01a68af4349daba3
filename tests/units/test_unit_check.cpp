// What check says of a unit file: each fault on a small fixture of its own.
#include <gtest/gtest.h>

#include "units/set_list_check.h"
#include "units/unit_check.h"

namespace {

// items items of `lines` lines each ("English k", "Spanish k", "say k"), every line
// ended by `end`.
std::string unit_bytes(int items, int lines = 3, const std::string& end = "\r\n") {
  std::string bytes;
  for (int k = 1; k <= items; ++k) {
    bytes += "English " + std::to_string(k) + end + "Spanish " + std::to_string(k) + end;
    // Any count but 3 gives items of two lines.
    if (lines == 3) bytes += "say " + std::to_string(k) + end;
  }
  return bytes;
}

// Replaces the first place where from stands, and from must occur: given npos, replace throws
// std::out_of_range. "Spanish 2" hits item 2 and not "Spanish 20", because item 2 comes first.
std::string with_line(std::string bytes, const std::string& from, const std::string& to) {
  bytes.replace(bytes.find(from), from.size(), to);
  return bytes;
}

TEST(UnitCheck, ACleanUnitSaysWhatTheDrillDoes) {
  // Unit 5 gets 60 lines here and unit 301 gets 40, so both hold 20 whole items and neither has a
  // finding.
  const UnitReport three = check_unit("5", unit_bytes(20));
  EXPECT_TRUE(three.findings.empty());
  EXPECT_EQ(what_the_drill_does(three),
            "20 items of three lines (English, Spanish, phonetic); after each drill its halves "
            "change places");
  const UnitReport two = check_unit("301", unit_bytes(20, 2));
  EXPECT_TRUE(two.findings.empty());
  EXPECT_EQ(two.layout(), "two lines");
}

TEST(UnitCheck, EachFaultIsNamed) {
  const struct {
    const char* what;
    std::string unit_text;
    std::string bytes;
    // Whether the finding is a problem or just a note. A case with false here must raise no
    // problem at all, since the last check of the loop looks at the whole report.
    bool problem;
    // Part of the finding's text, so a case need not spell out the rest.
    std::string says;
  } cases[] = {
      {"LF alone", "5", unit_bytes(20, 3, "\n"), true,
       "its lines end in LF alone, and the drill ends a line only at CR: it reads 1 line"},
      {"byte-order mark", "5", "\xEF\xBB\xBF" + unit_bytes(20), true,
       "UTF-8 byte-order mark, which the drill shows as \"∩╗┐\""},
      {"UTF-8 letters", "5", with_line(unit_bytes(20), "Spanish 2", "Día"), true,
       "it holds UTF-8 text (line 5), which the drill shows as \"├¡\""},
      {"ends inside an item", "5", unit_bytes(20).substr(0, unit_bytes(20).size() - 8), true,
       "loading it fails with \"Error type= 62\": it ends inside an item (59 lines"},
      {"empty", "5", "", true, "loading it fails with \"Error type= 62\": it is empty"},
      {"too long", "5", unit_bytes(21), true,
       "loading it fails with \"Error type= 9\": it has more than the 60 lines"},
      {"a line over 1 MiB", "5",
       with_line(unit_bytes(20), "say 7", std::string(1 << 20, 'x') + "x"), true,
       "loading it fails with \"Error type= 9\": a line is over the 1 MiB"},
      {"three lines above 100", "301", unit_bytes(20), true, "drops its phonetic lines for good"},
      {"two lines up to 100", "5", unit_bytes(20, 2), false,
       "adds an empty phonetic line to every item"},
      {"lines never read", "301", unit_bytes(20, 2) + "x\r\ny\r\n", true,
       "lines 41 to 42 are never read"},
      {"19 items", "5", unit_bytes(19), true,
       "it holds 19 items; the drill asks 20, the missing ones empty"},
      {"10 items", "301", unit_bytes(10, 2), true, "it holds 10 items"},
      {"10 items of three lines read as two", "5", unit_bytes(10), true, "it holds 15 items"},
      {"multiple of 20", "40", unit_bytes(20), false, "never rewrites it"},
      {"below 1", "0", unit_bytes(20), true, "no drill reaches it"},
      {"apostrophe after a vowel", "5", with_line(unit_bytes(20), "English 3", "We're late"), true,
       "item 3, English answer (Spanish to English) \"We're late\" can never be typed: it holds "
       "\"e'\""},
      {"colon after u", "5", with_line(unit_bytes(20), "Spanish 4", "Menu: sopa (lunch)"), true,
       "item 4, Spanish answer (English to Spanish) \"Menu: sopa (lunch)\" can never be typed: it "
       "holds \"u:\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UnitReport report = check_unit(c.unit_text, c.bytes);
    bool found = false;
    for (const Finding& finding : report.findings) {
      // A fixture may raise other findings as well; those without the wanted words are passed
      // over, and each one that has them must be of the right kind.
      if (finding.text.find(c.says) == std::string::npos) continue;
      found = true;
      EXPECT_EQ(finding.problem, c.problem);
    }
    // gtest evaluates what is streamed only when the check fails, so the lambda runs just then and
    // shows what the report did hold.
    EXPECT_TRUE(found) << [&] {
      std::string all;
      for (const Finding& finding : report.findings) all += finding.text + "\n";
      return all;
    }();
    EXPECT_EQ(report.problems() > 0, c.problem);
  }
}

// A set list as the set menu reads it, each fault on a small list of its own.
TEST(SetListCheck, EachFaultIsNamed) {
  // Plays the part of the directory. Unit 500 exists here so that its case fails on the set's
  // range and not on a missing file; unit 3 does not exist, which is what its case needs.
  const auto unit_here = [](int unit) { return unit == 1 || unit == 2 || unit == 500; };
  const struct {
    const char* what;
    std::string bytes;
    std::string says;  // empty: clean
  } cases[] = {
      {"clean", "1 One\r\n\"2 Two, too\"\r\nA heading\r\n", ""},
      {"LF alone", "1 One\n2 Two\n", "its lines end in LF alone"},
      {"empty", "", "fails with \"Error type= 62\": it is empty"},
      {"a missing unit", "1 One\r\n3 Three\r\n",
       "the title \"3 Three\" names a unit whose file is not here"},
      {"outside the range", "1 One\r\n500 Mine\r\n",
       "the title \"500 Mine\" names a unit outside set 1's range, whose list is set3.lst"},
  };
  for (const auto& c : cases) {
    const SetListReport report = check_set_list("set1.lst", 1, c.bytes, unit_here);
    if (c.says.empty()) {
      EXPECT_EQ(report.problems(), 0) << c.what;
      // The quoted title with a comma inside counts once, and the heading without a unit number
      // counts too, which makes 3.
      EXPECT_EQ(report.titles, 3) << c.what;
      continue;
    }
    // This has to stop the test on failure, because the next check reads findings[0], which an
    // empty report does not have.
    ASSERT_EQ(report.problems(), 1) << c.what;
    EXPECT_NE(report.findings[0].text.find(c.says), std::string::npos)
        << c.what << ": " << report.findings[0].text;
  }
}

TEST(UnitCheck, AnUnreadableUnitIsAProblem) {
  // Built from an error code alone, with no bytes to check, the report must still count one
  // problem and give a layout.
  const UnitReport report = unreadable_unit("12", 53);
  EXPECT_EQ(report.problems(), 1);
  EXPECT_EQ(report.findings[0].text, "not found (error 53)");
  EXPECT_EQ(report.layout(), "does not load");
}

}  // namespace
