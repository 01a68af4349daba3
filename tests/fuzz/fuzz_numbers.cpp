// The conversion rule and the number rule on any text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  float value = text_to_number(text);
  if (!std::isfinite(value)) __builtin_trap();
  // Printing and reading back keeps seven significant digits.
  float again = text_to_number(number_digits(value));
  if (value != 0 && std::fabs(again - value) > std::fabs(value) * 1e-6f) __builtin_trap();
  round_to_whole(value);
  return 0;
}
