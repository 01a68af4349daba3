// A unit made from a file to import: its bytes, and what refuses it.
#include <gtest/gtest.h>

#include "console/text.h"
#include "units/unit_import.h"

namespace {

// Blocks of `count` items; item k's lines come from `item` when it gives them.
std::string blocks(int count, std::string (*item)(int) = nullptr) {
  std::string out;
  for (int k = 1; k <= count; ++k) {
    // An empty text from item means the default pair, so a test spells out just the items it is
    // about. A text that is given must end its own last line, or the blank line after the block is
    // lost.
    const std::string given = item ? item(k) : "";
    out +=
        given.empty() ? "Cat " + std::to_string(k) + "\nGato " + std::to_string(k) + "\n" : given;
    out += "\n";
  }
  return out;
}

// Item 1 comes without a phonetic line and item 2 brings its own. For unit 16 the first is made
// from the Spanish and the second is kept; for unit 101 neither is written, and only the one that
// was supplied earns a note.
TEST(UnitImport, LayoutFollowsTheUnitNumber) {
  const std::string source = blocks(20, [](int k) -> std::string {
    return k == 1 ? "Good day.\nBuenos días.\n" : k == 2 ? "Yes.\nSí.\nsee\n" : "";
  });
  const ImportedUnit three = import_unit(source, 16);
  EXPECT_TRUE(three.bytes.starts_with(
      utf8_to_cp437("Good day.\r\nBuenos días.\r\nBwA-nOs dE-ahs\r\nYes.\r\nSí.\r\nsee\r\n")))
      << three.bytes;
  EXPECT_TRUE(three.notes.empty());
  const ImportedUnit two = import_unit(source, 101);
  EXPECT_TRUE(
      two.bytes.starts_with(utf8_to_cp437("Good day.\r\nBuenos días.\r\nYes.\r\nSí.\r\nCat 3\r\n")))
      << two.bytes;
  // 20 items of two lines, each line ended once.
  EXPECT_EQ(std::count(two.bytes.begin(), two.bytes.end(), '\n'), 40);
  ASSERT_EQ(two.notes.size(), 1u);  // the phonetic line of item 2 had no place
}

// Items as CSV or tab-separated rows "Cat k" / "Gato k".
std::string rows(int count, char separator) {
  // The fields go in unquoted, which works because neither text holds a comma or a tab.
  std::string out;
  for (int k = 1; k <= count; ++k)
    out += "Cat " + std::to_string(k) + separator + "Gato " + std::to_string(k) + "\n";
  return out;
}
std::string csv_rows(int count) { return rows(count, ','); }
std::string tsv_rows(int count) { return rows(count, '\t'); }

TEST(UnitImport, RefusalsNameTheLine) {
  const struct {
    const char* what;
    std::string source;
    int line;
    // Part of the reason, enough to tell this refusal from the others.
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
      {"a header row", "English,Spanish\n" + csv_rows(20), 1, "this is a header row"},
      {"a header row after the notes headers", "#separator:tab\nFront\tBack\n" + tsv_rows(20), 2,
       "this is a header row"},
      {"an accented capital",
       blocks(20, [](int k) -> std::string { return k == 4 ? "He eats.\nÉl come.\n" : ""; }), 11,
       "holds the capital \"É\", which the accent pairs cannot type (capitals take no accent): "
       "write \"El come.\""},
      {"Ñ too", blocks(20, [](int k) -> std::string { return k == 1 ? "Kids.\nÑIÑOS.\n" : ""; }), 2,
       "holds the capital \"Ñ\", which the accent pairs cannot type (capitals take no accent): "
       "write \"NINOS.\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // Each case is imported as unit 16, which needs phonetic lines; under a number above 100 the
      // "Mr" and "Sr" case would be taken.
      import_unit(c.source, 16);
      // Reached only when nothing was thrown. An exception of another type is not caught here, and
      // gtest fails the test for it.
      ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
      EXPECT_EQ(refusal.line, c.line);
      EXPECT_NE(refusal.reason.find(c.reason_holds), std::string::npos) << refusal.reason;
    }
  }
  // A note keeps a long line from being an over-long answer; above 100 no phonetic line is made.
  EXPECT_NO_THROW(import_unit(blocks(20,
                                     [](int k) -> std::string {
                                       // Once the 300-character note in brackets is cut off, the
                                       // English answer is a single letter.
                                       return k == 1 ? "x (" + std::string(300, 'n') + ")\ny\n"
                                                     : "";
                                     }),
                              16));
  EXPECT_NO_THROW(
      import_unit(blocks(20, [](int k) -> std::string { return k == 1 ? "Mr\nSr\n" : ""; }), 101));
}

// A flash-card export of colours and things with the Spanish first: refused, not
// guessed; with --spanish-first it is taken, the columns swapped.
TEST(UnitImport, ColumnsInTheWrongOrderAreRefusedUntilSwapped) {
  // clang-format off
  const char* pairs[][2] = {
      {"rojo", "red"},         {"azul", "blue"},        {"verde", "green"},
      {"amarillo", "yellow"},  {"blanco", "white"},     {"negro", "black"},
      {"marrón", "brown"},     {"gris", "grey"},        {"naranja", "orange"},
      {"rosa", "pink"},        {"morado", "purple"},    {"el coche", "the car"},
      {"la casa", "the house"}, {"el perro", "the dog"}, {"el gato", "the cat"},
      {"la mesa", "the table"}, {"la silla", "the chair"}, {"el libro", "the book"},
      {"la puerta", "the door"}, {"¿Dónde está?", "Where is it?"}};
  // clang-format on
  std::string spanish_first = "#separator:tab\n", english_first = spanish_first;
  // Both sources hold the same pairs, so only the order of the columns differs. By the weights of
  // spanish_lean the Spanish side adds up to 31 (1 for "rojo" with its final o, 2 for "la casa", 7
  // for the question) and the English side to -26 (-2 for "the car"), a gap of 57 where 4 is
  // enough to call the columns swapped.
  for (const auto& pair : pairs) {
    spanish_first += std::string(pair[0]) + "\t" + pair[1] + "\n";
    english_first += std::string(pair[1]) + "\t" + pair[0] + "\n";
  }
  const struct {
    const char* what;
    // Refers to one of the two strings built above, which outlive this table.
    const std::string& source;
    bool option;
    std::string refusal;  // empty: taken
  } cases[] = {
      {"Spanish first", spanish_first, false, "add --spanish-first to swap the columns"},
      {"Spanish first, said so", spanish_first, true, ""},
      {"English first", english_first, false, ""},
      {"English first, said otherwise", english_first, true, "leave out --spanish-first"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const ImportedUnit unit = import_unit(c.source, 16, c.option);
      // Getting here is right only for a case that names no refusal, just as the handler below is
      // right only for a case that names one.
      EXPECT_EQ(c.refusal, "");
      // Both cases that are taken must begin alike, since swapping the Spanish-first columns gives
      // the English-first file.
      EXPECT_TRUE(unit.bytes.starts_with("red\r\nrojo\r\nrrO-hO\r\n")) << unit.bytes.substr(0, 40);
    } catch (const Refusal& refusal) {
      EXPECT_NE(c.refusal, "");
      EXPECT_NE(refusal.reason.find(c.refusal), std::string::npos) << refusal.reason;
    }
  }
  // Too few signs either way: the file is taken as it stands.
  EXPECT_NO_THROW(import_unit(tsv_rows(20), 16));
}

// Media and cloze markup of a card export: media left out, a cloze read as its text,
// each with a note naming its line.
TEST(UnitImport, CardMarkupIsTakenOutWithANote) {
  // Two rows with markup and 18 plain ones make up the 20 items a unit must hold. The first row
  // also leaves a blank after "Red" once its media is gone, and the bytes expected below show it
  // dropped.
  const std::string source =
      "Red [sound:rojo.mp3]\tRojo\n{{c1::One}}\t{{c2::Uno::a number}}\n" + tsv_rows(18);
  const ImportedUnit unit = import_unit(source, 16);
  EXPECT_TRUE(unit.bytes.starts_with("Red\r\nRojo\r\nrrO-hO\r\nOne\r\nUno\r\n"))
      << unit.bytes.substr(0, 60);
  const std::vector<std::string> notes = {
      "line 1: [sound:rojo.mp3] left out: the drill plays no sound files",
      "line 2: {{c1::One}} read as \"One\", the text the card shows",
      "line 2: {{c2::Uno::a number}} read as \"Uno\", the text the card shows"};
  // The whole vectors are compared, so the notes must come in the order of the source, with none
  // missing and none extra.
  EXPECT_EQ(unit.notes, notes);
  try {
    // With 19 plain rows the count is still 20, so the refusal can come only from the first field,
    // which is empty once its media is left out.
    import_unit("[sound:a.mp3]\tRojo\n" + tsv_rows(19), 16);
    ADD_FAILURE() << "a field of media alone was taken";
  } catch (const Refusal& refusal) {
    EXPECT_EQ(refusal.line, 1);
    EXPECT_NE(refusal.reason.find("it is empty"), std::string::npos) << refusal.reason;
  }
}

}  // namespace
