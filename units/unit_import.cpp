/*
 * Turns an import file into the bytes of a unit file, or throws a Refusal at the first thing found
 * that the drill could not use. import_unit parses the source, refuses a header row, strips card
 * markup, swaps the columns if asked, then checks the column languages and the item count before
 * it converts a single item. item_of then makes each Item in code page 437, tests that both
 * answers can be typed and settles its phonetic line. The steps share one ImportSource, changed in
 * place, so their order matters.
 */
#include "units/unit_import.h"

#include <array>

#include "console/echo.h"
#include "core/lesson.h"
#include "lesson/readers/matching.h"
#include "lesson/readers/unit_file.h"
#include "units/answers.h"
#include "units/card_markup.h"
#include "units/column_language.h"
#include "units/cp437_text.h"
#include "units/phonetic_rules.h"

namespace {

// The accent pairs make only small letters, as the rules screen tells the learner.
constexpr struct {
  char32_t capital;
  char32_t plain;
} accented_capitals[] = {{U'É', U'E'}, {U'Ñ', U'N'}, {U'Ü', U'U'}};

// Two tests in turn: the converted line, its note stripped, goes to why_untypeable, then the
// original characters are searched for accented capitals. The second also builds the spelling to
// suggest: "ÉL" gives capitals "É" and plain "EL".
void refuse_untypeable(const SourceField& field, const std::string& line, std::string_view what) {
  const std::string shown = "the " + std::string(what) + " \"" + echoed(to_utf8(field.text)) + "\"";
  if (const auto why = why_untypeable(strip_note(line)))
    throw Refusal{field.line, shown + " can never be typed: " + *why};
  std::u32string plain = field.text;
  std::u32string capitals;
  for (char32_t& c : plain)
    for (const auto& accented : accented_capitals)
      if (c == accented.capital) {
        // Only the first capital found is named, but each listed one is replaced in the
        // suggestion.
        if (capitals.empty()) capitals = accented.capital;
        c = accented.plain;
      }
  if (!capitals.empty())
    throw Refusal{field.line, shown + " holds the capital \"" + to_utf8(capitals) +
                                  "\", which the accent pairs cannot type (capitals take no "
                                  "accent): write \"" +
                                  echoed(to_utf8(plain)) + "\""};
}

bool is_header_word(const std::u32string& text) {
  static const std::u32string words[] = {U"english",  U"spanish",    U"inglés",   U"ingles",
                                         U"español",  U"espanol",    U"front",    U"back",
                                         U"question", U"answer",     U"phonetic", U"pronunciation",
                                         U"term",     U"definition", U"word",     U"translation"};
  std::u32string lower;
  // Adding 32 takes A (65) to a (97); characters outside A to Z pass unchanged.
  for (char32_t c : text) lower += c >= U'A' && c <= U'Z' ? c + 32 : c;
  for (const auto& word : words)
    if (lower == word) return true;
  return false;
}

// A header row names the columns: "English,Spanish" and the like.
void refuse_header_row(const ImportSource& source) {
  if (source.items.empty()) return;
  const SourceItem& first = source.items.front();
  // Both columns must hold a header word, since one alone can be a real item, such as "word" with
  // "palabra".
  if (is_header_word(first.english.text) && is_header_word(first.spanish.text))
    throw Refusal{first.english.line,
                  "this is a header row naming the columns, not an item; remove it or begin it "
                  "with #"};
}

// Markup the drill cannot use is taken out of every field, each removal a note.
void strip_card_markup(ImportSource& source, std::vector<std::string>& notes) {
  for (SourceItem& item : source.items)
    for (SourceField* field :
         {&item.english, &item.spanish, item.phonetic ? &*item.phonetic : nullptr}) {
      // An item without a phonetic line puts a null pointer in the list.
      if (!field) continue;
      std::vector<std::string> done;
      field->text = without_card_markup(field->text, done);
      for (const std::string& note : done)
        notes.push_back("line " + std::to_string(field->line) + ": " + note);
    }
}

void refuse_columns_the_wrong_way(const ImportSource& source, bool spanish_first) {
  // Runs after any swap, so english holds what the caller says is English. Spanish found there
  // means the option was given wrongly or is needed, and the advice depends on which.
  const auto line = spanish_in_english_column(source.items);
  if (!line) return;
  if (spanish_first)
    throw Refusal{*line,
                  "with --spanish-first the Spanish should stand first, but the first "
                  "column reads as English and the second as Spanish; leave out "
                  "--spanish-first"};
  throw Refusal{*line,
                "the first column reads as Spanish (accents, ñ, ¿ ¡ or Spanish words) "
                "and the second as English; items are English first: add "
                "--spanish-first to swap the columns"};
}

Item item_of(const SourceItem& source, bool three_lines) {
  Item item;
  item.english = field_to_cp437(source.english.text, source.english.line);
  item.spanish = field_to_cp437(source.spanish.text, source.spanish.line);
  refuse_untypeable(source.english, item.english, "English answer (Spanish to English)");
  refuse_untypeable(source.spanish, item.spanish, "Spanish answer (English to Spanish)");
  if (!three_lines) return item;
  // A phonetic line given in the source wins; else one is made from the Spanish, and where none
  // can be made the item is refused rather than stored with an empty line.
  if (source.phonetic) {
    item.phonetic = field_to_cp437(source.phonetic->text, source.phonetic->line);
  } else if (const auto made = phonetic_line(item.spanish)) {
    item.phonetic = *made;
  } else {
    throw Refusal{source.spanish.line, "no phonetic line can be made for \"" +
                                           echoed(to_utf8(source.spanish.text)) +
                                           "\" (a word without a vowel); give one after it"};
  }
  return item;
}

}  // namespace

ImportedUnit import_unit(std::string_view file_bytes, int unit_number, bool spanish_first) {
  ImportSource source = parse_import_source(file_bytes);
  refuse_header_row(source);
  ImportedUnit unit;
  strip_card_markup(source, unit.notes);
  if (spanish_first)
    for (SourceItem& item : source.items) std::swap(item.english, item.spanish);
  refuse_columns_the_wrong_way(source, spanish_first);
  const int count = int(source.items.size());
  if (count != items_per_unit) {
    // Too many items point at the first one over: with 21, items[20]. Too few point at the last
    // line of the source.
    const int line =
        count > items_per_unit ? source.items[items_per_unit].english.line : source.last_line;
    throw Refusal{line, std::to_string(count) + (count == 1 ? " item" : " items") +
                            " found; a unit holds exactly 20 (the drill pads a short unit with "
                            "empty items and never reads more)"};
  }
  const bool three_lines = written_with_three_lines(float(unit_number));
  unit.form = source.form;
  std::array<Item, items_per_unit> items;
  bool phonetic_given = false;
  for (int k = 0; k < items_per_unit; ++k) {
    // The count test above guarantees that source.items[k] exists for each k here.
    items[k] = item_of(source.items[k], three_lines);
    phonetic_given = phonetic_given || source.items[k].phonetic;
  }
  // Gathered over the whole unit so that it gets one note, not one per item.
  if (!three_lines && phonetic_given)
    unit.notes.push_back("phonetic lines left out: units above 100 hold two lines per item");
  unit.bytes = unit_file_bytes(float(unit_number), items);
  return unit;
}
