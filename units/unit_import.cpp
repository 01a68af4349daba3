#include "units/unit_import.h"

#include <array>

#include "core/lesson.h"
#include "lesson/readers/matching.h"
#include "lesson/readers/unit_file.h"
#include "units/answers.h"
#include "units/cp437_text.h"
#include "units/phonetic_rules.h"

namespace {

void refuse_untypeable(const SourceField& field, const std::string& line, std::string_view what) {
  if (const auto why = why_untypeable(strip_note(line)))
    throw Refusal{field.line, "the " + std::string(what) + " \"" + to_utf8(field.text) +
                                  "\" can never be typed: " + *why};
}

Item item_of(const SourceItem& source, bool three_lines) {
  Item item;
  item.english = to_cp437(source.english.text, source.english.line);
  item.spanish = to_cp437(source.spanish.text, source.spanish.line);
  refuse_untypeable(source.english, item.english, "English answer (Spanish to English)");
  refuse_untypeable(source.spanish, item.spanish, "Spanish answer (English to Spanish)");
  if (!three_lines) return item;
  if (source.phonetic) {
    item.phonetic = to_cp437(source.phonetic->text, source.phonetic->line);
  } else if (const auto made = phonetic_line(item.spanish)) {
    item.phonetic = *made;
  } else {
    throw Refusal{source.spanish.line, "no phonetic line can be made for \"" +
                                           to_utf8(source.spanish.text) +
                                           "\" (a word without a vowel); give one after it"};
  }
  return item;
}

}  // namespace

ImportedUnit import_unit(std::string_view file_bytes, int unit_number) {
  const ImportSource source = parse_import_source(file_bytes);
  const int count = int(source.items.size());
  if (count != items_per_unit) {
    const int line =
        count > items_per_unit ? source.items[items_per_unit].english.line : source.last_line;
    throw Refusal{line, std::to_string(count) + (count == 1 ? " item" : " items") +
                            " found; a unit holds exactly 20 (the drill pads a short unit with "
                            "empty items and never reads more)"};
  }
  const bool three_lines = written_with_three_lines(float(unit_number));
  ImportedUnit unit;
  unit.form = source.form;
  std::array<Item, 20> items;
  bool phonetic_given = false;
  for (int k = 0; k < items_per_unit; ++k) {
    items[k] = item_of(source.items[k], three_lines);
    phonetic_given = phonetic_given || source.items[k].phonetic;
  }
  if (!three_lines && phonetic_given)
    unit.notes.push_back("phonetic lines left out: units above 100 hold two lines per item");
  unit.bytes = unit_file_bytes(float(unit_number), items);
  return unit;
}
