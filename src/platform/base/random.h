// The game's only source of random numbers: a seedable PCG32 generator whose output is the same on
// every platform and standard library, so a seeded headless run repeats exactly.
// Not thread-safe: it belongs to the game thread.
#pragma once

#include <cstdint>

namespace leap {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

  explicit Random(uint64_t seed = kDefaultSeed) { this->seed(seed); }

  // Restarts the sequence; the same seed always gives the same numbers.
  void seed(uint64_t seed);

  // A whole number in [a, b), every value equally likely. Returns a when b <= a.
  int range(int a, int b);
  // A number in [a, b], both ends included (also when b < a: then in [b, a]).
  float range(float a, float b);
  // A number in [0, 1], both ends included.
  float value();

  // The next raw 32-bit output.
  uint32_t next();

 private:
  // Unbiased draw in [0, bound), bound > 0.
  uint32_t below(uint32_t bound);

  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace leap
