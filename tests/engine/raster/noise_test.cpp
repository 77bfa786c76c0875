/*
 * Checks that equal seeds repeat the same noise, that different seeds diverge, and that values
 * stay in range, vary smoothly and hash evenly.
 */
#include "engine/raster/noise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(NoiseTest, SameSeedSameValuesOtherSeedOtherValues) {
  const Noise a(42), b(42), c(43);
  int differ = 0;
  for (int i = 0; i < 200; ++i) {
    const float x = i * 0.37f, y = i * 0.19f + 3.0f;
    EXPECT_EQ(a.Perlin(x, y), b.Perlin(x, y));
    EXPECT_EQ(a.Value(x, y), b.Value(x, y));
    EXPECT_EQ(a.Fbm(x, y, 4), b.Fbm(x, y, 4));
    differ += std::fabs(a.Perlin(x, y) - c.Perlin(x, y)) > 1e-3f ? 1 : 0;
  }
  EXPECT_GT(differ, 150);
}

TEST(NoiseTest, RangesAndSmoothness) {
  const Noise n(7);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    // Walks a grid 71 samples wide: the remainder picks the column and the quotient the row, so i
    // = 72 gives column 1 of row 1.
    const float x = (i % 71) * 0.173f, y = (i / 71) * 0.211f;
    const float v = n.Perlin(x, y);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float w = n.Value(x, y);
    EXPECT_GE(w, -1.0f);
    EXPECT_LE(w, 1.0f);
    // Continuity: a tiny step changes the value a little.
    EXPECT_LT(std::fabs(n.Perlin(x + 0.001f, y) - v), 0.01f);
  }
  EXPECT_LT(lo, -0.4f);
  EXPECT_GT(hi, 0.4f);
  EXPECT_GE(lo, -1.5f);
  EXPECT_LE(hi, 1.5f);
}

TEST(NoiseTest, HashFloatIsUniformEnough) {
  int buckets[10] = {};
  for (uint32_t i = 0; i < 10000; ++i) {
    const float v = Noise::HashFloat(99, i);
    ASSERT_GE(v, 0.0f);
    // Must stop the test on failure: a value of 1.0 would index buckets[10], past the end.
    ASSERT_LT(v, 1.0f);
    ++buckets[static_cast<int>(v * 10)];
  }
  for (int b : buckets) EXPECT_NEAR(b, 1000, 150);
}

}  // namespace
}  // namespace engine
