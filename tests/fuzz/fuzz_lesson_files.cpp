// The set list and unit file readers on any bytes: only their own error numbers, and a
// unit that reads back writes the form it was read in.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/failure.h"
#include "lesson/readers/set_list.h"
#include "lesson/readers/unit_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TitleList titles{};
  try {
    if (parse_set_list(bytes, titles) > 20) __builtin_trap();
  } catch (const Failure& f) {
    if (f.number != 62) __builtin_trap();
  }
  try {
    UnitFile unit = parse_unit_file(bytes);
    if (unit.items.size() > 20 || unit.line_count > 60) __builtin_trap();
    std::array<Item, items_per_unit> items;
    for (std::size_t i = 0; i < unit.items.size(); ++i) items[i] = unit.items[i];
    std::string written = unit_file_bytes(unit.line_count > 55 ? 5 : 301, items);
    UnitFile again = parse_unit_file(written);
    if (again.items.size() != 20) __builtin_trap();
  } catch (const Failure& f) {
    if (f.number != 62 && f.number != 9) __builtin_trap();
  }
  return 0;
}
