// The correct-answer reward: banner, praise phrases, the delay and the colours after.
#include <gtest/gtest.h>

#include <set>

#include "rewards/banner.h"
#include "rewards/praise.h"
#include "rewards/reward.h"
#include "tests/support/app_fixture.h"

namespace {

using Reward = AppFixture;

std::string trimmed(const Screen& screen, int r) { return utf8(shown_row(screen, r)); }

std::string at(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

// Rows 12 and 13 of each phrase in 40 columns, trailing blanks dropped.
const std::pair<std::string, std::string> phrase_rows[] = {
    {"¡Sí!  ¡Es correcto!  ¡Bueno!  ¡Bueno!", ""},
    {"¡Sí!  Sus padres hablan español,", at(15, "¿verdad?")},
    {"¡Sí!  ¡Estupendo!  ¡Zav!  ¡Bueno!", ""},
    {"¡Sí!  ¡Zav! ¡Usted es muy inteligente!", ""},
    {"¡Sí!  ¡Bueno!  ¿Es usted el profesor?", ""},
    {"¡Sí!  ¡Maravilloso!  ¡Bueno!  ¡Zav!", ""},
    {"¡Sí!  ¡Usted aprende muy rápidamente!", ""},
    {"¡Sí!  Es que sus amigos hablan español,", at(14, "¿verdad?")},
    {"¡Sí!  Usted vive en Mexico, ¿verdad?", ""},
    {"¡Sí!  Por favor, ¡no dígame que", at(8, "usted es un estudiante!")},
};

// The phrase number shown on a 40-column grid, 0 when none matches.
int phrase_shown(const Screen& screen) {
  for (int n = 1; n <= 10; ++n)
    if (trimmed(screen, 12) == phrase_rows[n - 1].first &&
        trimmed(screen, 13) == phrase_rows[n - 1].second)
      return n;
  return 0;
}

// The rows of a 40-column grid that shows phrase n alone; blank for none.
std::vector<std::string> phrase_screen(int n) {
  std::vector<std::string> rows(25);
  if (n != 0) {
    rows[11] = phrase_rows[n - 1].first;
    rows[12] = phrase_rows[n - 1].second;
  }
  return rows;
}

const Screen* last_forty_column_grid(const std::vector<Screen>& presented) {
  for (auto it = presented.rbegin(); it != presented.rend(); ++it)
    if (it->width == 40) return &*it;
  return nullptr;
}

TEST(Banner, ShapeAndFrame) {
  ASSERT_EQ(banner_lines.size(), 14u);
  for (int line = 1; line <= 14; ++line) {
    std::string_view text = banner_lines[line - 1];
    SCOPED_TRACE(line);
    EXPECT_EQ(text.size(), line == 13 ? 61u : 72u);
    if (line <= 12) {
      EXPECT_EQ(text.substr(70, 2), "II");
    }
    if (line >= 3) {
      EXPECT_EQ(text.substr(5, 2), "II");
    }
    for (std::size_t c = 0; c < text.size(); ++c) {
      bool frame = (line <= 12 && c >= 70) || (line >= 3 && (c == 5 || c == 6));
      if (frame) continue;
      EXPECT_NE(std::string_view(" ZAV/.").find(text[c]), std::string_view::npos)
          << "column " << c + 1 << " holds " << text[c];
    }
  }
}

// Every letter row shows Z, then A, then V, left to right, never mixed.
TEST(Banner, ReadsZav) {
  int rows_with_all_three = 0;
  for (std::string_view text : banner_lines) {
    auto last_z = text.find_last_of('Z'), first_a = text.find('A'), last_a = text.find_last_of('A'),
         first_v = text.find('V');
    if (last_z == text.npos || first_a == text.npos || first_v == text.npos) continue;
    ++rows_with_all_three;
    EXPECT_LT(last_z, first_a) << text;
    EXPECT_LT(last_a, first_v) << text;
  }
  EXPECT_EQ(rows_with_all_three, 12);
  EXPECT_NE(banner_lines[13].find('V'), std::string_view::npos) << "the letters reach line 14";
}

TEST_F(Reward, OddItemsShowTheBannerFromRow6) {
  for (int item : {1, 19}) {
    print_text(console, "the item screen before", true);
    reward(app, item);
    // Rows 5 to 20 as shown, every column: blank, the banner's 14 lines, blank.
    std::vector<std::string> expected(16, std::string(80, ' '));
    for (int line = 1; line <= 14; ++line)
      expected[line].replace(0, banner_lines[line - 1].size(), banner_lines[line - 1]);
    EXPECT_TRUE(same_rows(expected, rows_of(5, 20, [this](int r) { return raw_row(r); }), 5))
        << "item " << item;
    EXPECT_EQ(console.screen.row, 20);
    EXPECT_EQ(console.screen.column, 1);
    EXPECT_TRUE(clock.waits.empty()) << "the item loop waits after its answer display";
  }
}

TEST_F(Reward, EvenItemsShowAPhraseIn40ColumnsThroughTheDelay) {
  app.settings.flash_control = 5;
  for (int item : {2, 20}) {
    terminal.presented.clear();
    clock.waits.clear();
    reward(app, item);
    const Screen* shown = last_forty_column_grid(terminal.presented);
    ASSERT_NE(shown, nullptr) << "the phrase is presented before the wait";
    const int phrase = phrase_shown(*shown);
    EXPECT_NE(phrase, 0) << "item " << item << " shows none of the ten phrases";
    EXPECT_TRUE(same_rows(phrase_screen(phrase),
                          rows_of(1, 25, [shown](int r) { return trimmed(*shown, r); })))
        << "item " << item;
    EXPECT_EQ(clock.waits, std::vector<double>{5000});
    EXPECT_EQ(console.screen.width, 80);
    EXPECT_EQ(console.screen.row, 10);
    EXPECT_EQ(console.screen.column, 5);
    EXPECT_TRUE(same_rows(std::vector<std::string>(25), rows(1, 25))) << "item " << item;
  }
}

// The width switch blanks the screen black while the colours in force stay 2 on 1,
// so the printed cells, blanks included, show where each line ends.
TEST_F(Reward, EveryPhraseExactly) {
  // clang-format off
  const int printed_length[][2] = {{37, 0}, {32, 22}, {33, 0}, {38, 0}, {38, 0},
                                   {35, 0}, {37, 0}, {39, 21}, {36, 0}, {31, 30}};
  // clang-format on
  set_colours(console, 2, 1);
  for (int n = 1; n <= 10; ++n) {
    set_width(console, 80);
    set_width(console, 40);
    place_cursor(console, 12, 1);
    show_praise_phrase(console, n);
    EXPECT_TRUE(same_rows({phrase_rows[n - 1].first, phrase_rows[n - 1].second}, rows(12, 13), 12))
        << "phrase " << n;
    for (int line = 0; line < 2; ++line)
      for (int c = 1; c <= 40; ++c)
        EXPECT_EQ(cell(12 + line, c).back, c <= printed_length[n - 1][line] ? 1 : 0)
            << "phrase " << n << " row " << 12 + line << " column " << c;
    EXPECT_EQ(console.screen.row, phrase_rows[n - 1].second.empty() ? 13 : 14);
  }
}

// The same item in later lessons brings other phrases; every draw is 1 to 10.
TEST_F(Reward, PhraseNumbersStayInRangeAndVary) {
  std::set<int> for_item_2, all;
  for (int lesson = 0; lesson < 30; ++lesson)
    for (int item = 2; item <= 20; item += 2) {
      int n = choose_praise_phrase(app.random, item);
      ASSERT_GE(n, 1);
      ASSERT_LE(n, 10);
      all.insert(n);
      if (item == 2) for_item_2.insert(n);
    }
  EXPECT_GE(for_item_2.size(), 4u);
  EXPECT_EQ(all.size(), 10u);
}

TEST_F(Reward, ColoursAfterTheReward) {
  // clang-format off
  struct Case {
    float fore, back;
    int item;
    int expect_fore, expect_back;
  } cases[] = {
      {7, 3, 1, 4, 5}, {7, 3, 2, 4, 5},  // fore 7: left as they were (4 on 5 here)
      {2, 1, 1, 2, 1}, {2, 1, 2, 2, 1}, {0, 1, 2, 0, 1},
      // one colour on itself (0 on 0 without settings): left as they were
      {0, 0, 1, 4, 5}, {0, 0, 2, 4, 5}, {3.4f, 2.6f, 1, 4, 5}, {2.5f, 2, 2, 4, 5},
  };
  // clang-format on
  for (const Case& c : cases) {
    set_colours(console, 4, 5);
    app.settings.fore_colour = c.fore;
    app.settings.back_colour = c.back;
    reward(app, c.item);
    EXPECT_EQ(console.screen.fore, c.expect_fore) << c.fore << " item " << c.item;
    EXPECT_EQ(console.screen.back, c.expect_back) << c.fore << " item " << c.item;
  }
}

TEST_F(Reward, DelayIsTheWholePartOfFlashTimesAThousand) {
  struct Case {
    float flash;
    std::vector<double> waits;
  } cases[] = {{5, {5000}}, {0, {}}, {0.0005f, {}}, {2.5f, {2500}}, {0.0015f, {1}}, {-3, {}}};
  for (const Case& c : cases) {
    clock.waits.clear();
    app.settings.flash_control = c.flash;
    reward_delay(app);
    EXPECT_EQ(clock.waits, c.waits) << c.flash;
  }
}

}  // namespace
