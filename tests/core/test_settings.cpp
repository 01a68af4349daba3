/*
 * Checks read_settings, which fills five fields in a fixed order from the bytes of a file, and
 * settings_text, which writes them in that order. A last round trip feeds the writer's text back
 * to the reader.
 */
#include <gtest/gtest.h>

#include "console/failure.h"
#include "core/settings.h"

namespace {

// A lone LF does not end a number but CR LF does: "7\n0" reads as 70, and the later values each
// move up one field.
TEST(Settings, ReadsEveryAcceptedForm) {
  struct Case {
    const char* bytes;
    Settings expected;
  } cases[] = {
      {"7,0,5,33,\"E\"\r\n", {7, 0, 5, 33, "E"}},
      {"7 0 5 33 E", {7, 0, 5, 33, "E"}},
      {"7\r\n0\r\n5\r\n33\r\n\"E\"\r\n", {7, 0, 5, 33, "E"}},
      {"1,3,5,33,S  \r\n", {1, 3, 5, 33, "S"}},
      {"2.5,1,.5,66,\"s\"", {2.5f, 1, 0.5f, 66, "s"}},
      {"7,\n0,5,33,\"E\"", {7, 0, 5, 33, "E"}},
      {"7\n0,5,33,1,\"E\"", {70, 5, 33, 1, "E"}},
      {"abc,0,5,33,\"E\"", {0, 0, 5, 33, "E"}},
  };
  for (const Case& c : cases) {
    Settings s;
    read_settings(c.bytes, s);
    EXPECT_EQ(s.fore_colour, c.expected.fore_colour) << c.bytes;
    EXPECT_EQ(s.back_colour, c.expected.back_colour) << c.bytes;
    EXPECT_EQ(s.flash_control, c.expected.flash_control) << c.bytes;
    EXPECT_EQ(s.music_speed, c.expected.music_speed) << c.bytes;
    EXPECT_EQ(s.direction, c.expected.direction) << c.bytes;
  }
}

// Fields are stored as they are read, so after Failure 62 the caller's Settings mixes new values
// with old ones.
TEST(Settings, AShortFileFailsAtTheFirstMissingFieldKeepingWhatWasRead) {
  Settings s;
  s.direction = "keep";
  try {
    read_settings("4,2,9", s);
    FAIL();
  } catch (const Failure& f) {
    EXPECT_EQ(f.number, 62);
  }
  EXPECT_EQ(s.fore_colour, 4);
  EXPECT_EQ(s.flash_control, 9);
  EXPECT_EQ(s.music_speed, 0);
  EXPECT_EQ(s.direction, "keep");
}

TEST(Settings, WrittenForm) {
  EXPECT_EQ(settings_text({7, 0, 5, 33, "E"}), "7,0,5,33,\"E\"\r\n");
  EXPECT_EQ(settings_text({4, 1, 2.5f, 500, "s"}), "4,1,2.5,500,\"s\"\r\n");
  EXPECT_EQ(settings_text({4, 1, 0.5f, -3, "M"}), "4,1,.5,-3,\"M\"\r\n");
  // The writer drops the zero before the point, so the reader must take ".5" as 0.5.
  Settings back;
  read_settings(settings_text({4, 1, 0.5f, 500, "s"}), back);
  EXPECT_EQ(back.flash_control, 0.5f);
}

}  // namespace
