#include "platform/base/random.h"

#include <algorithm>

namespace leap {

namespace {
// PCG32 (XSH RR) from O'Neill's reference; stream 54 as in its demo, so its published
// output checks this code.
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kStream = 54;
}  // namespace

void Random::seed(uint64_t seed) {
  state_ = 0;
  inc_ = (kStream << 1u) | 1u;
  next();
  state_ += seed;
  next();
}

uint32_t Random::next() {
  uint64_t old = state_;
  state_ = old * kMultiplier + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t Random::below(uint32_t bound) {
  // Reject the low values that would make some results more likely than others.
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = next();
    if (r >= threshold) return r % bound;
  }
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // The span of two ints fits 32 unsigned bits; do the arithmetic in 64 bits to avoid overflow.
  auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  return static_cast<int>(static_cast<int64_t>(a) + below(span));
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1.
  return static_cast<float>(next() >> 8u) / 16777215.0f;
}

float Random::range(float a, float b) {
  float t = value();
  float r = a + (b - a) * t;
  // Rounding may step just past an end; keep the promise of [a, b].
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

}  // namespace leap
