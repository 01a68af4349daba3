// Titles in the set lists: found by the unit's number, put in without touching the rest.
#include <gtest/gtest.h>

#include "console/files.h"
#include "lesson/readers/set_list.h"
#include "units/set_titles.h"
#include "units/source_text.h"

namespace {

// Four titles whose numbers leave gaps, so position and unit number differ: 7 is third and 10
// fourth. The third is quoted because it holds a comma.
const std::string set1 =
    "1 Greetings\r\n2 Travel\r\n\"7 Time, Days and Numbers\"\r\n10 The Weather\r\n";

// Both sides of each limit are tried: 300 and 301, then 400 and 401. Everything above 400 shares
// the third list.
TEST(SetTitles, EachUnitHasTheSetListOfItsRange) {
  const struct {
    int unit;
    const char* list;
  } cases[] = {{1, "set1.lst"},   {11, "set1.lst"},  {300, "set1.lst"}, {301, "set2.lst"},
               {400, "set2.lst"}, {401, "set3.lst"}, {9999, "set3.lst"}};
  for (const auto& c : cases) EXPECT_EQ(set_list_of_unit(c.unit), c.list) << c.unit;
}

TEST(SetTitles, FoundByTheLeadingNumber) {
  EXPECT_EQ(title_in_set_list(set1, 7), "Time, Days and Numbers");
  EXPECT_EQ(title_in_set_list(set1, 10), "The Weather");
  EXPECT_EQ(title_in_set_list(set1, 3), std::nullopt);
  EXPECT_EQ(title_in_set_list("", 1), std::nullopt);
  // The number has to be followed by a space; digits run together with the title do not count as a
  // unit's number.
  EXPECT_EQ(title_in_set_list("12Travel\r\n", 12), std::nullopt);
}

// A title replaced stays on its line, and a new one goes to the end whatever its number. The
// result is compared whole, so a change to another line, such as one without a number or a last
// line without its end, would show.
TEST(SetTitles, ReplacedInPlaceOrAddedAtTheNextFreePosition) {
  const struct {
    const char* what;
    std::string list;
    int unit;
    std::string title;
    std::string result;
  } cases[] = {
      {"replaced", set1, 2, "Trains",
       "1 Greetings\r\n2 Trains\r\n\"7 Time, Days and Numbers\"\r\n10 The Weather\r\n"},
      {"added after the last, whatever its number", set1, 5, "Shopping", set1 + "5 Shopping\r\n"},
      {"added after, quoted for its comma", set1, 11, "Colours, shapes",
       set1 + "\"11 Colours, shapes\"\r\n"},
      {"a last line without its end gets one", "1 Greetings", 11, "Colours",
       "1 Greetings\r\n11 Colours\r\n"},
      {"a last line replaced gets an end", "1 Greetings\r\n2 Travel", 2, "Trains",
       "1 Greetings\r\n2 Trains\r\n"},
      {"a new list", "", 301, "Verbs", "301 Verbs\r\n"},
      {"lines without numbers stay", "Extra\r\n\r\n3 Three\r\n", 2, "Two",
       "Extra\r\n\r\n3 Three\r\n2 Two\r\n"},
      {"a last line without its end kept when another is replaced", "1 Greetings\r\n2 Travel", 1,
       "Hello", "1 Hello\r\n2 Travel"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(set_list_with_title(c.list, c.unit, c.title), c.result) << c.what;
}

// A shipped set list of fifteen titles, the story last, leaves five positions to the
// learner: the next import takes the sixteenth, after the story.
TEST(SetTitles, FifteenTitlesLeaveFivePositions) {
  std::string shipped;
  for (int unit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20})
    shipped += std::to_string(unit) + " Title " + std::to_string(unit) + "\r\n";
  std::string list = set_list_with_title(shipped, 16, "Mine");
  TitleList titles{};
  // The count is of titles, and the index below is the position in the list: unit 20 is at index
  // 14 and unit 16 after it.
  ASSERT_EQ(parse_set_list(list, titles), 16);
  EXPECT_EQ(titles[14], "20 Title 20");
  EXPECT_EQ(titles[15], "16 Mine");
  // Units 17, 18, 19 and 21 take positions 17 to 20 and fill the list.
  for (int unit : {17, 18, 19, 21}) list = set_list_with_title(list, unit, "More");
  ASSERT_EQ(parse_set_list(list, titles), 20);
  try {
    set_list_with_title(list, 22, "One too many");
    ADD_FAILURE() << "a twenty-first title was taken";
  } catch (const Refusal& refusal) {
    EXPECT_NE(refusal.reason.find("20 titles the set menu shows"), std::string::npos);
    EXPECT_NE(refusal.reason.find("(the last is \"21 More\")"), std::string::npos)
        << refusal.reason;
  }
  // Replacing adds no title, so a full list still takes it. The limit holds only for a new
  // position.
  EXPECT_NO_THROW(set_list_with_title(list, 16, "Replaced"));
}

// A title shares its row of the menu with the one ten positions on (or back): alone it
// may take the whole room, beside another only what that leaves.
TEST(SetTitles, RefusedWhenTheListCannotHoldIt) {
  // The room is 74 characters and the number counts towards it, which leaves 71 for the title.
  // Four titles come before it, so it takes the fifth position, and the fifteenth, beside it, is
  // empty.
  const std::string alone(row_room_for_two_titles - 3, 'x');  // "11 " before it
  EXPECT_NO_THROW(set_list_with_title(set1, 11, alone));
  std::string fifteen;  // the sixteenth position shares its row with "6 Title 6"
  for (int unit = 1; unit <= 15; ++unit)
    fifteen += std::to_string(unit) + " Title " + std::to_string(unit) + "\r\n";
  // "6 Title 6" takes 9 of the 74 and "16 " takes 3, so 62 are left for the title; the case with
  // one x more must be refused.
  const std::string beside(row_room_for_two_titles - 9 - 3, 'x');  // "16 " before it
  EXPECT_NO_THROW(set_list_with_title(fifteen, 16, beside));
  // The long titles are one character over the largest that fits, to pin the limit exactly. In the
  // last case the list is 6 bytes short of the bound: 8 fewer spaces, then 2 for CR LF. Adding "11
  // Mine" with its line end takes 9 bytes and goes 3 past it.
  const struct {
    const char* what;
    std::string list;
    int unit;
    std::string title;
    const char* reason;
  } cases[] = {
      {"a double quote", set1, 11, "A \"quoted\" word", "double quote"},
      {"LF alone", "1 Greetings\n2 Travel\n", 11, "Hotel", "LF alone"},
      {"too long alone on its row", set1, 11, alone + "x",
       "\"N TITLE\" holds 75 characters, and a row of the set menu shows two titles in 74"},
      {"too long beside another", fifteen, 16, beside + "x",
       "the one beside it, \"6 Title 6\", holds 9"},
      {"a replaced title beside another", fifteen, 11, beside + "x",
       "the one beside it, \"1 Title 1\", holds 9"},
      {"a 10 kB title", set1, 11, std::string(10'000, 'x'), "holds 10003 characters"},
      {"a control character", set1, 11, "Tab\there", "control characters"},
      {"past the drill's bound", std::string(most_small_file_bytes - 8, ' ') + "\r\n", 11, "Mine",
       "past the 64 KiB"},
  };
  for (const auto& c : cases) {
    // A title that is taken is noted as a failure without ending the loop, so the remaining cases
    // still run. Only part of the reason is compared, enough to show that the refusal came from
    // the rule meant and not from another.
    try {
      set_list_with_title(c.list, c.unit, c.title);
      ADD_FAILURE() << c.what << ": taken";
    } catch (const Refusal& refusal) {
      EXPECT_NE(refusal.reason.find(c.reason), std::string::npos)
          << c.what << ": " << refusal.reason;
    }
  }
}

}  // namespace
