#pragma once
#include <array>

// The tune last read, entries 1 to 200 (0 unused); later tunes overwrite from 1.
struct NoteTables {
  std::array<float, 201> note_freq{};
  std::array<float, 201> note_ticks{};
};
