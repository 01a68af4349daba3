// Titles in the set lists: found by the unit's number, put in without touching the rest.
#include <gtest/gtest.h>

#include "units/set_titles.h"
#include "units/source_text.h"

namespace {

const std::string set1 =
    "1 Greetings\r\n2 Travel\r\n\"7 Time, Days and Numbers\"\r\n10 The Weather\r\n";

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
  EXPECT_EQ(title_in_set_list("12Travel\r\n", 12), std::nullopt);
}

TEST(SetTitles, ReplacedOrAddedInNumberOrder) {
  const struct {
    const char* what;
    std::string list;
    int unit;
    std::string title;
    std::string result;
  } cases[] = {
      {"replaced", set1, 2, "Trains",
       "1 Greetings\r\n2 Trains\r\n\"7 Time, Days and Numbers\"\r\n10 The Weather\r\n"},
      {"added between", set1, 5, "Shopping",
       "1 Greetings\r\n2 Travel\r\n5 Shopping\r\n\"7 Time, Days and Numbers\"\r\n10 The "
       "Weather\r\n"},
      {"added after, quoted for its comma", set1, 11, "Colours, shapes",
       set1 + "\"11 Colours, shapes\"\r\n"},
      {"a last line without its end gets one", "1 Greetings", 11, "Colours",
       "1 Greetings\r\n11 Colours\r\n"},
      {"a last line replaced gets an end", "1 Greetings\r\n2 Travel", 2, "Trains",
       "1 Greetings\r\n2 Trains\r\n"},
      {"a new list", "", 301, "Verbs", "301 Verbs\r\n"},
      {"lines without numbers stay", "Extra\r\n\r\n3 Three\r\n", 2, "Two",
       "Extra\r\n\r\n2 Two\r\n3 Three\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(set_list_with_title(c.list, c.unit, c.title), c.result) << c.what;
}

TEST(SetTitles, RefusedWhenTheListCannotHoldIt) {
  std::string full;
  for (int k = 1; k <= 20; ++k) full += std::to_string(k) + " T\r\n";
  EXPECT_THROW(set_list_with_title(full, 21, "One too many"), Refusal);
  EXPECT_NO_THROW(set_list_with_title(full, 20, "Replaced"));
  EXPECT_THROW(set_list_with_title(set1, 3, "A \"quoted\" word"), Refusal);
  EXPECT_THROW(set_list_with_title("1 Greetings\n2 Travel\n", 3, "Hotel"), Refusal);  // LF alone
}

}  // namespace
