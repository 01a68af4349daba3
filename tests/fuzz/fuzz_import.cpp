// The importer on any file: it makes a unit the drill's reader takes back whole, in
// the layout of its number and with every answer typeable, or refuses with a line of
// the file; nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lesson/readers/matching.h"
#include "lesson/readers/unit_file.h"
#include "units/answers.h"
#include "units/unit_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const int unit_number = size > 0 && data[0] % 2 ? 101 : 11;
  try {
    const ImportedUnit unit = import_unit(bytes, unit_number);
    const UnitFile back = parse_unit_file(unit.bytes);
    if (back.items.size() != 20) __builtin_trap();
    if (read_as_three_lines(back.line_count) != written_with_three_lines(float(unit_number)))
      __builtin_trap();
    // Every answer it let through can be typed, as check sees it too.
    for (const Item& item : back.items)
      for (const std::string* line : {&item.english, &item.spanish})
        if (why_untypeable(strip_note(*line))) __builtin_trap();
  } catch (const Refusal& refusal) {
    if (refusal.line < 1 || refusal.reason.empty()) __builtin_trap();
  }
  return 0;
}
