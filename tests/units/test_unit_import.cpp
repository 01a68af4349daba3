// A unit made from a file to import: its bytes, and what refuses it.
#include <gtest/gtest.h>

#include "units/unit_import.h"

namespace {

// Blocks of `count` items; item k's lines come from `item` when it gives them.
std::string blocks(int count, std::string (*item)(int) = nullptr) {
  std::string out;
  for (int k = 1; k <= count; ++k) {
    const std::string given = item ? item(k) : "";
    out +=
        given.empty() ? "Cat " + std::to_string(k) + "\nGato " + std::to_string(k) + "\n" : given;
    out += "\n";
  }
  return out;
}

TEST(UnitImport, LayoutFollowsTheUnitNumber) {
  const std::string source = blocks(20, [](int k) -> std::string {
    return k == 1 ? "Good day.\nBuenos días.\n" : k == 2 ? "Yes.\nSí.\nsee\n" : "";
  });
  const ImportedUnit three = import_unit(source, 16);
  EXPECT_TRUE(
      three.bytes.starts_with("Good day.\r\nBuenos d\xA1"
                              "as.\r\nBwA-nOs dE-ahs\r\nYes.\r\nS\xA1.\r\nsee\r\n"))
      << three.bytes;
  EXPECT_TRUE(three.notes.empty());
  const ImportedUnit two = import_unit(source, 101);
  EXPECT_TRUE(
      two.bytes.starts_with("Good day.\r\nBuenos d\xA1"
                            "as.\r\nYes.\r\nS\xA1.\r\nCat 3\r\n"))
      << two.bytes;
  EXPECT_EQ(std::count(two.bytes.begin(), two.bytes.end(), '\n'), 40);
  ASSERT_EQ(two.notes.size(), 1u);  // the phonetic line of item 2 had no place
}

TEST(UnitImport, RefusalsNameTheLine) {
  const struct {
    const char* what;
    std::string source;
    int line;
    std::string reason_holds;
  } cases[] = {
      {"19 items", blocks(19), 57, "19 items found; a unit holds exactly 20"},
      {"21 items", blocks(21), 61, "21 items found"},
      {"curly apostrophe",
       blocks(20, [](int k) -> std::string { return k == 2 ? "It’s\nEs\n" : ""; }), 4,
       "write ' instead"},
      {"untypeable English",
       blocks(20, [](int k) -> std::string { return k == 3 ? "We're here.\nEstás aquí.\n" : ""; }),
       7,
       "the English answer (Spanish to English) \"We're here.\" can never be typed: it holds "
       "\"e'\""},
      {"untypeable Spanish",
       blocks(20, [](int k) -> std::string { return k == 20 ? "Menu\nMenu: hoy\n" : ""; }), 59,
       "the Spanish answer (English to Spanish) \"Menu: hoy\" can never be typed"},
      {"answer too long",
       blocks(
           20,
           [](int k) -> std::string { return k == 1 ? "x\n" + std::string(256, 'y') + "\n" : ""; }),
       2, "256 characters long"},
      {"no vowel for the phonetic rules",
       blocks(20, [](int k) -> std::string { return k == 1 ? "Mr\nSr\n" : ""; }), 2,
       "no phonetic line can be made"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      import_unit(c.source, 16);
      ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
      EXPECT_EQ(refusal.line, c.line);
      EXPECT_NE(refusal.reason.find(c.reason_holds), std::string::npos) << refusal.reason;
    }
  }
  // A note keeps a long line from being an over-long answer; above 100 no phonetic line is made.
  EXPECT_NO_THROW(import_unit(blocks(20,
                                     [](int k) -> std::string {
                                       return k == 1 ? "x (" + std::string(300, 'n') + ")\ny\n"
                                                     : "";
                                     }),
                              11));
  EXPECT_NO_THROW(
      import_unit(blocks(20, [](int k) -> std::string { return k == 1 ? "Mr\nSr\n" : ""; }), 101));
}

}  // namespace
