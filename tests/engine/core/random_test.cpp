// The shared seeded random source: same seed, same sequence; ranges hold their bounds.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"

namespace {

using engine::Random;

std::vector<uint64_t> Draw(int n) {
  std::vector<uint64_t> v;
  for (int i = 0; i < n; ++i) v.push_back(Random::NextU64());
  return v;
}

TEST(RandomSource, SameSeedSameSequence) {
  Random::Seed(42);
  auto a = Draw(16);
  Random::Seed(42);
  auto b = Draw(16);
  Random::Seed(43);
  auto c = Draw(16);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(Random::CurrentSeed(), 43u);
  // A stream with the same seed follows the same sequence without touching the shared one.
  Random::Stream s(42);
  EXPECT_EQ(s.NextU64(), a[0]);
}

TEST(RandomSource, RangesStayInsideTheirBounds) {
  Random::Seed(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    sawLow |= v == -2;
    sawHigh |= v == 2;
    float f = Random::Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
    float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
}

}  // namespace
