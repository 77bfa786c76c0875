/*
 * Compares distance fields and blurs with distances and areas known from geometry. A mask is
 * prepared, then either a field is derived from it or it is blurred in place. Distances are in
 * pixels, positive inside the shape and negative outside.
 */
#include "engine/raster/distance_field.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/raster/box_blur.h"
#include "engine/raster/rasterizer.h"

namespace engine {
namespace {

TEST(DistanceFieldTest, CircleDistancesAreEuclideanAndSigned) {
  Mask m(120, 120);
  const PointF c{60.0f, 60.0f};
  Rasterizer::FillCircle(m, c, 35.0f);
  const DistanceField f = DistanceField::FromMask(m);
  for (int y = 0; y < 120; y += 7)
    for (int x = 0; x < 120; x += 7) {
      // Distances are measured from pixel centres, hence the + 0.5.
      const float expected = 35.0f - std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
      EXPECT_NEAR(f.At(x, y), expected, 0.5f) << x << "," << y;
    }
  // The gradient points to the inside.
  const PointF g = f.Gradient(30, 60);
  EXPECT_GT(g.x, 0.8f);
  EXPECT_NEAR(g.y, 0.0f, 0.2f);
}

TEST(DistanceFieldTest, OffsetGrowsAndShrinksTheShape) {
  Mask m(100, 100);
  Rasterizer::FillRoundedRect(m, 30, 30, 70, 70, 0);
  const DistanceField f = DistanceField::FromMask(m);
  EXPECT_NEAR(f.Offset(0).Sum(), 1600.0, 8.0);
  // Growing a square by 5 rounds its corners: area = 40² + 4·40·5 + π·5².
  EXPECT_NEAR(f.Offset(5).Sum(), 1600 + 800 + 3.14159 * 25, 12.0);
  EXPECT_NEAR(f.Offset(-5).Sum(), 30.0 * 30.0, 12.0);
  // The centre of pixel 27 is at 27.5, which is 2.5 outside the old edge at 30 and so well within
  // the growth of 5.
  EXPECT_FLOAT_EQ(f.Offset(5).At(27, 50), 1.0f);
}

TEST(DistanceFieldTest, HardMaskStillGivesDistances) {
  Mask m(50, 50);
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 40; ++x) m.Set(x, y, 1.0f);
  const DistanceField f = DistanceField::FromMask(m);
  EXPECT_NEAR(f.At(25, 25), 15.0f, 0.6f);
  EXPECT_NEAR(f.At(5, 25), -5.0f, 0.6f);
}

TEST(DistanceFieldTest, EmptyMaskIsFarOutside) {
  Mask m(10, 10);
  const DistanceField f = DistanceField::FromMask(m, 100.0f);
  // With no covered pixel to measure to, the field holds the negated limit passed in.
  EXPECT_FLOAT_EQ(f.At(5, 5), -100.0f);
}

TEST(BoxBlurTest, BlurKeepsMassAndSpreadsIt) {
  Mask m(100, 100);
  Rasterizer::FillRoundedRect(m, 40, 40, 60, 60, 0);
  const double before = m.Sum();
  BoxBlur::Apply(m, 4.0f);
  // The square is 40 pixels from every border, so practically no coverage spreads off the mask.
  EXPECT_NEAR(m.Sum(), before, before * 0.001);
  EXPECT_LT(m.At(40, 50), 0.7f);
  EXPECT_GT(m.At(36, 50), 0.05f);
  EXPECT_NEAR(m.At(50, 50), 1.0f, 0.02f);
  // Symmetric spread.
  EXPECT_NEAR(m.At(35, 50), m.At(64, 50), 1e-4f);
}

}  // namespace
}  // namespace engine
