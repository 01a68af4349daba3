// The three forms a file to import may take, found by their content, and the lines
// that a refusal names.
#include <gtest/gtest.h>

#include "units/import_source.h"

namespace {

std::string u8(std::u32string_view text) { return to_utf8(text); }

// Twenty items of the form, each from a row pattern where E, S and P stand for the
// item's number in the English, Spanish and phonetic field.
std::string rows(const std::string& pattern, int count = 20, const std::string& between = "") {
  std::string out;
  for (int k = 1; k <= count; ++k) {
    std::string row;
    for (char c : pattern) {
      if (c == 'E')
        row += "hello " + std::to_string(k);
      else if (c == 'S')
        row += "hola " + std::to_string(k);
      else if (c == 'P')
        row += "O-lah " + std::to_string(k);
      else
        row += c;
    }
    out += row + between;
  }
  return out;
}

struct FormCase {
  const char* what;
  std::string bytes;
  SourceForm form;
  bool phonetic;
};

TEST(ImportSource, EachFormIsFoundByItsContentAndGivesTheSameItems) {
  const FormCase cases[] = {
      {"tab-separated", rows("E\tS\n"), SourceForm::tab_separated, false},
      {"tab-separated with phonetic, CR LF", rows("E\tS\tP\r\n"), SourceForm::tab_separated, true},
      {"notes export headers",
       "#separator:tab\n#html:true\n#tags column:3\n" + rows("E\tS\ttag1 tag2\n"),
       SourceForm::tab_separated, false},
      {"CSV, quoted", rows("\"E\",\"S\"\n"), SourceForm::comma_separated, false},
      {"CSV, bare", rows("E,S,P\n"), SourceForm::comma_separated, true},
      {"CSV, semicolons", rows("E;\"S\"\n"), SourceForm::semicolon_separated, false},
      {"separator header wins", "#separator:Semicolon\n" + rows("E;S\n"),
       SourceForm::semicolon_separated, false},
      {"blocks", rows("E\nS\n", 20, "\n"), SourceForm::blocks, false},
      {"blocks with phonetic and comments", "# unit 11\n\n" + rows("E\nS\nP\n", 20, "\n# next\n\n"),
       SourceForm::blocks, true},
      {"blocks, byte-order mark and CR LF", "\xEF\xBB\xBF" + rows("E\r\nS\r\n", 20, "\r\n"),
       SourceForm::blocks, false},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportSource source = parse_import_source(c.bytes);
    EXPECT_EQ(source.form, c.form);
    ASSERT_EQ(source.items.size(), 20u);
    for (int k = 0; k < 20; ++k) {
      const SourceItem& item = source.items[k];
      EXPECT_EQ(u8(item.english.text), "hello " + std::to_string(k + 1));
      EXPECT_EQ(u8(item.spanish.text), "hola " + std::to_string(k + 1));
      EXPECT_EQ(item.phonetic.has_value(), c.phonetic);
      if (c.phonetic) {
        EXPECT_EQ(u8(item.phonetic->text), "O-lah " + std::to_string(k + 1));
      }
    }
  }
}

TEST(ImportSource, FieldsKeepTheirTextWhereTheFormAllowsIt) {
  // A comma inside an English line does not make blocks look like CSV; quotes, doubled
  // quotes and a field over two lines in CSV; blanks at the ends of fields stay.
  const ImportSource blocks = parse_import_source("Yes, thank you.\nSí, gracias.\n\nNo.\nNo.\n");
  EXPECT_EQ(blocks.form, SourceForm::blocks);
  EXPECT_EQ(u8(blocks.items[0].spanish.text), "Sí, gracias.");

  const ImportSource csv = parse_import_source(
      "\"He said \"\"hi\"\"\",\"Dijo, \"\"hola\"\"\"\n\"two\nlines\", dos \nthree,tres\n");
  EXPECT_EQ(csv.form, SourceForm::comma_separated);
  ASSERT_EQ(csv.items.size(), 3u);
  EXPECT_EQ(u8(csv.items[0].english.text), "He said \"hi\"");
  EXPECT_EQ(u8(csv.items[0].spanish.text), "Dijo, \"hola\"");
  EXPECT_EQ(u8(csv.items[1].english.text), "two\nlines");
  EXPECT_EQ(u8(csv.items[1].spanish.text), " dos ");
  EXPECT_EQ(csv.items[2].english.line, 4);  // the quoted field took lines 2 and 3

  const ImportSource tsv =
      parse_import_source("#html:true\n<b>Good</b>&nbsp;day&amp;night\tBuen&iacute;simo<br>día\n");
  EXPECT_EQ(u8(tsv.items[0].english.text), "Good day&night");
  EXPECT_EQ(u8(tsv.items[0].spanish.text), "Buenísimo día");
  // Without the header, tags are text like any other.
  EXPECT_EQ(u8(parse_import_source("<b>x</b>\ty\n").items[0].english.text), "<b>x</b>");
  // An empty third field is an empty phonetic line, not a missing one.
  const ImportSource empty_phonetic = parse_import_source("a\tb\t\n");
  ASSERT_TRUE(empty_phonetic.items[0].phonetic.has_value());
  EXPECT_EQ(empty_phonetic.items[0].phonetic->text, U"");
}

struct RefusalCase {
  const char* what;
  std::string bytes;
  int line;
  std::string reason_holds;
};

TEST(ImportSource, RefusalsNameTheLineAndTheReason) {
  const RefusalCase cases[] = {
      {"not UTF-8", "a\tb\nc\t\xE9t\xE9\n", 2, "0xE9 is not UTF-8"},
      {"one field", "a\tb\nlonely\n", 2, "1 field;"},
      {"four fields", "a,b,c\nd,e,f,g\n", 2, "4 fields;"},
      {"open quote", "a,b\n\"never closed,x\ny,z\n", 2, "never closed"},
      {"block of one line", "a\nb\n\nc\n\nd\ne\n", 4, "a block of 1 line"},
      {"block of four lines", "a\nb\n\nc\nd\ne\nf\n\ng\nh\n", 4, "a block of 4 lines"},
      {"unknown separator", "#separator:slash\na/b\n", 1, "not one of tab"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      parse_import_source(c.bytes);
      ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
      EXPECT_EQ(refusal.line, c.line);
      EXPECT_NE(refusal.reason.find(c.reason_holds), std::string::npos) << refusal.reason;
    }
  }
}

}  // namespace
