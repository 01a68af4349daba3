// The settings reader (ZAV.DAT) and the field reader behind GO.DAT, on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/failure.h"
#include "console/fields.h"
#include "core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Settings s;
  try {
    read_settings(bytes, s);
    // The written form must read back as five fields.
    Settings back;
    read_settings(settings_text(s), back);
  } catch (const Failure& f) {
    if (f.number != 62) __builtin_trap();
  }
  FieldReader go(bytes);
  try {
    go.number_field();
    go.number_field();
  } catch (const Failure& f) {
    if (f.number != 62) __builtin_trap();
  }
  return 0;
}
