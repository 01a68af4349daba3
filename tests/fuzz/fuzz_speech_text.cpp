// The text handed to the speech engine, from any line of a unit file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "speech/speech_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string said = speech_text(std::string(reinterpret_cast<const char*>(data), size));
  if (said.empty()) return 0;
  // Trimmed, blanks single, no control character and no parenthesis reaches the engine.
  if (said.front() == ' ' || said.back() == ' ' || said.find("  ") != std::string::npos)
    __builtin_trap();
  for (unsigned char c : said)
    if (c < 0x20 || c == 0x7F || c == '(') __builtin_trap();
  // Each byte becomes at most three bytes of UTF-8.
  if (said.size() > 3 * size) __builtin_trap();
  return 0;
}
