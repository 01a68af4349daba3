// The key decoder on any bytes, with pauses anywhere: a byte 0xFF followed by 0xFE
// stands for a pause. Nothing may crash, no key may be made of nothing, and a pause
// leaves nothing held.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder;
  std::vector<Decoded> out;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0xFE) {
      decoder.pause(out);
      if (decoder.pause_after_ms()) __builtin_trap();
      ++i;
      continue;
    }
    decoder.feed(data[i], out);
  }
  decoder.pause(out);
  if (out.size() > size + 1) __builtin_trap();  // every key needs a byte of its own
  for (const Decoded& d : out)
    if (d.kind == Decoded::Kind::key && d.key.kind == KeyKind::character && d.key.ch == 0)
      __builtin_trap();
  return 0;
}
