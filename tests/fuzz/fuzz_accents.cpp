// The accent scan and the help tests of a typed translation on any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lesson/readers/accents.h"
#include "lesson/readers/matching.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string converted = convert_accents(text);
  if (converted.size() > text.size()) __builtin_trap();  // a pair becomes one character
  WorkingEntry entry = make_working_entry(text);
  if (entry.request == Request::answer &&
      (entry.text.empty() || entry.text.front() == ' ' || entry.text.back() == ' '))
    __builtin_trap();
  answer_matches(entry.text, converted);
  return 0;
}
