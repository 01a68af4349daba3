// Which answers the drill can never accept: the drill's own entry handling decides.
#include <gtest/gtest.h>

#include <vector>

#include "console/text.h"
#include "units/answers.h"

namespace {

// What counts is the character right before the mark: in "They're" the apostrophe follows y and is
// taken, while in "we're" below it follows e and is refused. The 255 letters are the longest entry
// allowed.
TEST(Answers, TypeableAnswers) {
  for (const std::string& answer : std::vector<std::string>{
           "Hola.", utf8_to_cp437("Buenos días."), "r", "S", "x", "M", "a ' b", utf8_to_cp437("á'"),
           utf8_to_cp437("nñ~"), "Don't", "Note: yes", "They're", std::string(255, 'a')})
    EXPECT_EQ(why_untypeable(answer), std::nullopt) << answer;
}

// Each refusal has its own wording, and the 256 letters are one more than the limit accepted
// above.
TEST(Answers, UntypeableAnswersSayWhy) {
  const struct {
    std::string answer;
    std::string reason;
  } cases[] = {
      {"we're", "it holds \"e'\", which the drill turns into \"é\" as it is typed"},
      {"Menu: soup", "it holds \"u:\", which the drill turns into \"ü\" as it is typed"},
      {"Man: no", "it holds \"n:\""},
      {"n~ is the tilde", "it holds \"n~\""},
      {"Stop!'", "it holds \"!'\""},
      {"Why?'", "it holds \"?'\""},
      {"", "it is empty, and an empty entry is no answer"},
      {" Hola", "it begins with a blank, which the drill drops from every entry"},
      {std::string(256, 'a'), "it is 256 characters long and an entry holds 255"},
  };
  for (const auto& c : cases) {
    const auto why = why_untypeable(c.answer);
    // Stops here when no reason came back, since the next line dereferences it.
    ASSERT_TRUE(why.has_value()) << c.answer;
    // Only the beginning is compared, so a row such as the one for "Man: no" checks which pair was
    // found and leaves the rest of the message open.
    EXPECT_EQ(why->substr(0, c.reason.size()), c.reason);
  }
}

}  // namespace
