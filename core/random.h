#pragma once
#include <cstdint>

// One generator for the run: seeding mixes a number into its state without
// restarting the sequence.
struct Random {
  std::uint64_t state = 0x853c49e6748fea9bULL;
};

void seed_random(Random&, int seed);
double next_random(Random&);  // 0 <= r < 1
