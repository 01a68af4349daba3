#include "core/random.h"

namespace {

constexpr std::uint64_t golden_gamma = 0x9e3779b97f4a7c15ULL;

// The splitmix64 finaliser: every bit of the input reaches every bit of the output.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

// XOR keeps what the state already holds, so the same seed later in the run
// leads somewhere else.
void seed_random(Random& random, int seed) {
  random.state ^= mix(std::uint64_t(std::int64_t(seed)) + golden_gamma);
}

double next_random(Random& random) {
  random.state += golden_gamma;
  return double(mix(random.state) >> 11) * 0x1.0p-53;
}
