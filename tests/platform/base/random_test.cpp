#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace leap {
namespace {

// The reference PCG32 demo (seed 42, stream 54) prints these; matching them shows the generator is
// the real algorithm, the same on every compiler and library.
TEST(Random, MatchesReferencePcg32Output) {
  Random r(42);
  const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
  for (uint32_t e : expected) EXPECT_EQ(r.next(), e);
}

TEST(Random, SameSeedRepeatsAndReseedRestarts) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    int va = a.range(0, 1000);
    EXPECT_EQ(va, b.range(0, 1000));
    differs |= va != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.seed(7);
  b.seed(7);
  EXPECT_EQ(a.value(), b.value());
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
  Random r(1);
  std::map<int, int> seen;
  for (int i = 0; i < 6000; ++i) {
    int v = r.range(-2, 4);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 4);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  // Each of six values expects 1000 draws; 800 is far outside chance for a fair draw.
  for (auto [v, n] : seen) EXPECT_GT(n, 800) << v;
}

TEST(Random, IntRangeEdges) {
  Random r(3);
  struct Case {
    int a, b;
  } cases[] = {{5, 5}, {5, 2}, {INT_MAX, INT_MIN}};
  for (auto c : cases) EXPECT_EQ(r.range(c.a, c.b), c.a) << c.a << " " << c.b;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r.range(9, 10), 9);
  // The full int span must not overflow.
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    int v = r.range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatsStayInsideClosedRange) {
  Random r(11);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float f = r.range(-3.5f, 100.25f);
    ASSERT_GE(f, -3.5f);
    ASSERT_LE(f, 100.25f);
    float g = r.range(2.0f, -2.0f);
    ASSERT_GE(g, -2.0f);
    ASSERT_LE(g, 2.0f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.range(4.5f, 4.5f), 4.5f);
}

}  // namespace
}  // namespace leap
