/*
 * Checks coverage masks against areas and pixel values computed from geometry. Shapes are filled
 * into a mask, and the sum of its coverage stands for the area in pixels, so partly covered edge
 * pixels count by their fraction. Single pixels are probed where an edge, a hole or a combining
 * operation should show.
 */
#include "engine/raster/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kPi = std::numbers::pi;

// Lists the corners in one turning direction as long as x0 < x1 and y0 < y1; the fill rule test
// relies on it.
Rasterizer::Polygon Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(RasterizerTest, RectangleAtFractionalCoordinatesHasExactArea) {
  Mask m(64, 64);
  Rasterizer::FillPolygon(m, Rect(10.25f, 5.5f, 40.75f, 30.0f));
  EXPECT_NEAR(m.Sum(), 30.5 * 24.5, 0.05);
  // The left edge at x = 10.25 leaves pixel 10 three quarters covered; the top edge at 5.5 halves row 5.
  EXPECT_NEAR(m.At(10, 15), 0.75f, 1e-4f);
  EXPECT_NEAR(m.At(20, 5), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(m.At(20, 15), 1.0f);
  EXPECT_FLOAT_EQ(m.At(9, 15), 0.0f);
}

struct PolygonAreaCase {
  const char* name;
  Rasterizer::Polygon polygon;
  // Zero means the test computes the expected area from the vertices.
  double area;
};

TEST(RasterizerTest, PolygonCoverageMatchesGeometricArea) {
  // The triangle is half a cross product, 0.5 × (85 × 75 − 25 × 15) = 3000; the circle is 256
  // triangles of area r² sin(2π / 256) / 2. The last case lists its corners in the opposite
  // direction to Rect and must still give positive coverage.
  const std::vector<PolygonAreaCase> cases = {
      {"triangle", {{5, 5}, {90, 20}, {30, 80}}, 0.5 * std::fabs((90 - 5) * (80 - 5) - (30 - 5) * (20 - 5))},
      {"diamond", {{50, 2}, {98, 50}, {50, 98}, {2, 50}}, 2.0 * 48 * 48},
      {"circle", Rasterizer::RegularPolygon({50, 50}, 40, 256), 0.5 * 256 * 40 * 40 * std::sin(2 * kPi / 256)},
      {"star", Rasterizer::Star({50, 50}, 45, 20, 5, 0.3f), 0.0},
      {"clockwise", {{5, 5}, {5, 60}, {60, 60}, {60, 5}}, 55.0 * 55.0},
  };
  for (const auto& c : cases) {
    Mask m(100, 100);
    Rasterizer::FillPolygon(m, c.polygon);
    double area = c.area;
    if (area == 0.0) {  // shoelace
      for (size_t i = 0; i < c.polygon.size(); ++i) {
        const PointF a = c.polygon[i], b = c.polygon[(i + 1) % c.polygon.size()];
        area += 0.5 * (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y);
      }
      area = std::fabs(area);
    }
    EXPECT_NEAR(m.Sum(), area, area * 0.002 + 1.0) << c.name;
  }
}

TEST(RasterizerTest, FillRulesTreatInnerPolygonDifferently) {
  const Rasterizer::Polygon outer = Rect(10, 10, 90, 90);
  const Rasterizer::Polygon innerSame = Rect(30, 30, 70, 70);
  // The opposite direction cancels the outer winding under the non-zero rule: 1 − 1 = 0 makes a
  // hole, where innerSame gives 1 + 1 = 2 and stays filled.
  const Rasterizer::Polygon innerReversed = {{30, 30}, {30, 70}, {70, 70}, {70, 30}};

  Mask evenOdd(100, 100);
  Rasterizer::FillPolygons(evenOdd, {outer, innerSame}, FillRule::EvenOdd);
  EXPECT_NEAR(evenOdd.Sum(), 80 * 80 - 40 * 40, 0.5);
  EXPECT_FLOAT_EQ(evenOdd.At(50, 50), 0.0f);

  Mask nonZeroSame(100, 100);
  Rasterizer::FillPolygons(nonZeroSame, {outer, innerSame}, FillRule::NonZero);
  EXPECT_NEAR(nonZeroSame.Sum(), 80 * 80, 0.5);

  Mask nonZeroHole(100, 100);
  Rasterizer::FillPolygons(nonZeroHole, {outer, innerReversed}, FillRule::NonZero);
  EXPECT_NEAR(nonZeroHole.Sum(), 80 * 80 - 40 * 40, 0.5);
}

TEST(RasterizerTest, RoundShapesHaveTheirAreaAndSoftEdges) {
  Mask circle(100, 100);
  Rasterizer::FillCircle(circle, {50.3f, 49.7f}, 30.0f);
  EXPECT_NEAR(circle.Sum(), kPi * 30 * 30, kPi * 30 * 30 * 0.002);
  // Pixel straddling the rim is partial.
  int partial = 0;
  for (float v : circle.Data()) partial += (v > 0.05f && v < 0.95f) ? 1 : 0;
  EXPECT_GT(partial, 100);

  Mask ring(100, 100);
  Rasterizer::FillRing(ring, {50, 50}, 40, 20);
  EXPECT_NEAR(ring.Sum(), kPi * (40 * 40 - 20 * 20), 8.0);
  EXPECT_FLOAT_EQ(ring.At(50, 50), 0.0f);

  Mask capsule(100, 100);
  Rasterizer::FillCapsule(capsule, {20, 50}, {80, 50}, 5);
  EXPECT_NEAR(capsule.Sum(), 60 * 10 + kPi * 25, 2.0);

  Mask rounded(100, 100);
  Rasterizer::FillRoundedRect(rounded, 10, 10, 90, 60, 10);
  // Each rounded corner loses r² − πr² / 4, so the four lose (4 − π) × 100, about 86.
  EXPECT_NEAR(rounded.Sum(), 80 * 50 - (4 - kPi) * 100, 2.0);

  Mask ellipse(100, 100);
  Rasterizer::FillEllipse(ellipse, {50, 50}, 40, 20, 0.4f);
  EXPECT_NEAR(ellipse.Sum(), kPi * 40 * 20, kPi * 40 * 20 * 0.01);

  Mask arc(100, 100);  // half a ring, flat ends
  Rasterizer::FillArc(arc, {50, 50}, 30, 5, 0.0f, static_cast<float>(kPi), false);
  // A half-width of 5 around radius 30 spans the radii 25 to 35.
  EXPECT_NEAR(arc.Sum(), 0.5 * kPi * (35 * 35 - 25 * 25), 6.0);
}

TEST(RasterizerTest, CoverOpsCombineCoverage) {
  Mask m(50, 50);
  Rasterizer::FillRoundedRect(m, 0, 0, 50, 50, 0);
  Rasterizer::FillCircle(m, {25, 25}, 10, CoverOp::Subtract);
  EXPECT_FLOAT_EQ(m.At(25, 25), 0.0f);
  EXPECT_FLOAT_EQ(m.At(2, 2), 1.0f);

  Mask i(50, 50);
  i.Fill(1.0f);
  // Intersect must also clear pixels the circle never reaches, such as (2, 2), so it cannot stop
  // at the shape's own bounds.
  Rasterizer::FillCircle(i, {25, 25}, 10, CoverOp::Intersect);
  EXPECT_FLOAT_EQ(i.At(2, 2), 0.0f);
  EXPECT_FLOAT_EQ(i.At(25, 25), 1.0f);
}

TEST(RasterizerTest, DegenerateInputIsHarmless) {
  Mask m(20, 20);
  Rasterizer::FillPolygon(m, {});
  Rasterizer::FillPolygon(m, {{1, 1}, {5, 5}});
  Rasterizer::FillPolygon(m, {{-100, -100}, {-50, -100}, {-50, -50}});
  Rasterizer::FillPolygon(m, {{NAN, 1}, {5, 5}, {1, 9}});
  Rasterizer::FillCircle(m, {10, 10}, 0.0f);
  EXPECT_NEAR(m.Sum(), 0.0, 0.5);
  Mask empty;
  Rasterizer::FillPolygon(empty, Rect(0, 0, 5, 5));
  Rasterizer::FillCircle(empty, {1, 1}, 3);
  EXPECT_TRUE(empty.Empty());
}

TEST(RasterizerTest, ShapesPartlyOutsideAreClipped) {
  Mask m(40, 40);
  Rasterizer::FillPolygon(m, Rect(-20, -20, 20, 20));
  EXPECT_NEAR(m.Sum(), 400.0, 0.01);
  // Only a quarter of the disc lies in the mask. It begins at 30, clear of the square that ends at
  // 20, so the two areas simply add.
  Rasterizer::FillCircle(m, {40, 40}, 10);
  EXPECT_NEAR(m.Sum(), 400.0 + kPi * 100 / 4, 1.5);
}

}  // namespace
}  // namespace engine
