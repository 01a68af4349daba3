// HTML to text on any UTF-8: never longer than its input, no blank at either end,
// never two blanks in a row.
#include <cstddef>
#include <cstdint>
#include <string>

#include "units/html_text.h"
#include "units/source_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u32string html;
  try {
    html = from_utf8(std::string(reinterpret_cast<const char*>(data), size), 1);
  } catch (const Refusal&) {
    return 0;
  }
  const std::u32string text = html_to_text(html);
  if (text.size() > html.size()) __builtin_trap();
  if (!text.empty() && (text.front() == U' ' || text.back() == U' ')) __builtin_trap();
  if (text.find(U"  ") != std::u32string::npos) __builtin_trap();
  return 0;
}
