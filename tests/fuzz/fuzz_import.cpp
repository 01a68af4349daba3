// The importer on any file: it makes a unit the drill's reader takes back whole, or
// refuses with a line of the file; nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lesson/unit_file.h"
#include "units/unit_check.h"
#include "units/unit_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const int unit_number = size > 0 && data[0] % 2 ? 101 : 11;
  try {
    const ImportedUnit unit = import_unit(bytes, unit_number);
    const UnitFile back = parse_unit_file(unit.bytes);
    if (back.items.size() != 20) __builtin_trap();
    // What import accepts, check finds clean.
    if (check_unit(std::to_string(unit_number), unit.bytes).problems() != 0) __builtin_trap();
  } catch (const Refusal& refusal) {
    if (refusal.line < 1 || refusal.reason.empty()) __builtin_trap();
  }
  return 0;
}
