/*
 * Checks how floats become text, how text becomes a float, and how halves are rounded.
 * number_for_screen puts a blank or a minus before the digits and a blank after them, while
 * number_digits gives the digits alone. text_to_number goes the other way and reads only the start
 * of its text.
 */
#include <gtest/gtest.h>

#include "console/number.h"

TEST(NumberRule, DigitsAndScreenForm) {
  // clang-format off
  struct Case {
    float value;
    const char* screen;
  } cases[] = {
      {0, " 0 "},           {0.5f, " .5 "},         {0.05f, " .05 "},   {2.5f, " 2.5 "},
      {100, " 100 "},       {15, " 15 "},           {-3, "-3 "},        {1e7f, " 1E+07 "},
      {12345678, " 1.234568E+07 "}, {1e-8f, " 1E-08 "}, {1234567, " 1234567 "},
      {0.1f, " .1 "},       {33, " 33 "},           {-0.25f, "-.25 "},  {9999999.5f, " 1E+07 "},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(number_for_screen(c.value), c.screen) << c.value;
  EXPECT_EQ(number_digits(0.5f), ".5");
  EXPECT_EQ(number_digits(-2), "-2");
}

// The decimal digits are rounded, not the binary value: 262144.25 is exact in binary,
// and rounding it as a binary number sends the tie to the even digit.
TEST(NumberRule, AnEighthDigitOfFiveOrMoreRoundsUp) {
  // clang-format off
  struct Case {
    float value;
    const char* digits;
  } cases[] = {
      {262144.25f, "262144.3"},      {1234568.5f, "1234569"},    {12345685, "1.234569E+07"},
      {-262144.25f, "-262144.3"},    {0.12345675f, ".1234568"},  {1.2345675e-5f, "1.234568E-05"},
      {262144.22f, "262144.2"},      {12345684, "1.234568E+07"}, {1234567.5f, "1234568"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(number_digits(c.value), c.digits) << c.digits;
}

// Blanks, tabs and line ends between digits are skipped, so "1 2" is 12. An unfinished exponent is
// ignored, too large a number becomes the largest float with its sign, and too small a one becomes
// 0.
TEST(ConversionRule, ReadsTheNumberTheTextBeginsWith) {
  // clang-format off
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {"", 0},       {"abc", 0},     {"-", 0},     {"12abc", 12}, {"1 2", 12},   {"2.5", 2.5f},
      {"1e2", 100},  {"1E2", 100},   {"1d2", 100}, {" -3", -3},   {".5", 0.5f},  {"3.", 3},
      {"1e", 1},     {"1e+", 1},     {"+7", 7},    {"3abc", 3},   {"\t4\r\n2", 42}, {"1,2", 1},
      {"1e99999999999", 3.4028235e38f}, {"-1e400", -3.4028235e38f}, {"1e-9999", 0},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(text_to_number(c.text), c.value) << '"' << c.text << '"';
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(round_to_whole(2.5), 2);
  EXPECT_EQ(round_to_whole(3.5), 4);
  EXPECT_EQ(round_to_whole(1.5), 2);
  EXPECT_EQ(round_to_whole(1.4), 1);
  EXPECT_EQ(round_to_whole(-0.5), 0);
  EXPECT_EQ(round_to_whole(0.51), 1);
}
