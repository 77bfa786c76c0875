/*
 * Checks the signed distances of board shapes and the catalogue that holds one shape for each
 * board kind. A distance is negative inside, zero on the edge and positive outside. Each shape
 * answers two questions: SolidDistance tells where a nail can go through, OutlineDistance what the
 * board covers, and the first area can be smaller. The catalogue is reached through static calls
 * and can be refilled from template files, so a test that loads them has to put the built-in
 * shapes back.
 */
#include "tools/levelgen/board_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/levelgen/board_catalogue.h"

namespace levelgen {
namespace {

TEST(BoardShapeTest, RectangleDistancesAreSignedAndExact) {
  BoardShape s;
  s.solid = {BoardShape::Rect(0, 0, 2, 1)};
  // The rectangle is given by centre and full size, so its edges lie at x = ±1 and y = ±0.5. From
  // the centre the nearest edge is 0.5 away, and (1, 0.5) is a corner.
  EXPECT_NEAR(s.SolidDistance({0, 0}), -0.5, 1e-9);
  EXPECT_NEAR(s.SolidDistance({2, 0}), 1.0, 1e-9);
  EXPECT_NEAR(s.SolidDistance({0, 1}), 0.5, 1e-9);
  EXPECT_NEAR(s.SolidDistance({1, 0.5}), 0.0, 1e-9);
}

TEST(BoardShapeTest, RingRejectsItsCentreAndMoonItsBite) {
  BoardShape ring;
  ring.solid = {BoardShape::Ring(0, 0, 1.0, 0.5)};
  EXPECT_GT(ring.SolidDistance({0, 0}), 0);
  // Halfway between the inner radius 0.5 and the outer radius 1.
  EXPECT_LT(ring.SolidDistance({0.75, 0}), 0);
  const BoardKindShape* moon = BoardCatalogue::Find("moonshaped");
  ASSERT_NE(moon, nullptr);
  EXPECT_GT(moon->shape.SolidDistance({0.55, 0.25}), 0);  // inside the cut disc
  EXPECT_LT(moon->shape.SolidDistance({-0.7, 0}), 0);
}

TEST(BoardShapeTest, StretchScalesTheOutline) {
  BoardShape s;
  s.solid = {BoardShape::Rect(0, 0, 2, 1)};
  BoardShape t = s.Scaled(2, 1);
  // The half width grows from 1 to 2, so 1.9 lies 0.1 inside. Distances are in stretched units;
  // measuring in the old shape would give 0.95 against 1, only 0.05.
  EXPECT_NEAR(t.SolidDistance({1.9, 0}), -0.1, 1e-9);
  // The radius reaches to the farthest corner, (2, 0.5).
  EXPECT_NEAR(t.Radius(), std::sqrt(4.0 + 0.25), 1e-9);
}

TEST(BoardShapeTest, YellowSquareTakesNailsOnlyInItsDiscButCoversItsCorners) {
  const BoardKindShape* k = BoardCatalogue::Find("yellowrect4");
  ASSERT_NE(k, nullptr);
  Point2 corner{0.62, 0.62};
  // The corner point is about 0.88 from the centre: beyond the disc that takes nails, yet still
  // under the board.
  EXPECT_GT(k->shape.SolidDistance(corner), 0);
  EXPECT_LT(k->shape.OutlineDistance(corner), 0);
}

TEST(BoardShapeTest, CatalogueHoldsTheFortyFiveKindsOnce) {
  auto all = BoardCatalogue::All();
  EXPECT_EQ(all.size(), 45u);
  for (const BoardKindShape& k : all) {
    // Addresses are compared, so All must expose the catalogue's own entries, and a second entry
    // with the same name would fail.
    EXPECT_EQ(BoardCatalogue::Find(k.kind), &k) << k.kind;
    EXPECT_GT(k.width, 0.5) << k.kind;
    // Every kind has wood deep enough for a pin.
    double deepest = 0;
    // A grid can miss the deepest point but cannot overstate it, so a sample of -0.25 or lower
    // proves the depth.
    for (double y = -2; y <= 2; y += 0.05)
      for (double x = -2; x <= 2; x += 0.05) deepest = std::min(deepest, k.shape.SolidDistance({x, y}));
    EXPECT_LE(deepest, -0.25) << k.kind;
  }
  EXPECT_EQ(BoardCatalogue::Find("Bar"), nullptr);  // names are case-sensitive
}

TEST(BoardShapeTest, TheGamesBoardTemplatesGiveEveryKindItsWood) {
  const std::string dir = std::string(SCREWFALL_SOURCE_RESOURCES) + "/Wexo/BoardTemplates";
  std::vector<std::string> missing = BoardCatalogue::LoadTemplates(dir);
  EXPECT_TRUE(missing.empty()) << missing.front();
  const BoardKindShape* bar = BoardCatalogue::Find("bar");
  // The shape test of a bar accepts a narrower band than its outline covers.
  Point2 nearEdge{0, 0.25};
  EXPECT_LT(bar->shape.OutlineDistance(nearEdge), 0);
  EXPECT_GT(bar->shape.SolidDistance(nearEdge), 0);
  EXPECT_LT(bar->shape.SolidDistance({0, 0}), 0);
  // Without this, tests that run later in the same process would see the template shapes.
  BoardCatalogue::ResetBuiltIn();
}

TEST(BoardShapeTest, TemplateShapeClassesBuildTheirTests) {
  std::vector<std::vector<Point2>> square = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  // The same shape is filled again and again, so each call must replace the last. A leftover
  // triangle would still contain (0, -0.5) and fail the half-disc check.
  BoardShape s;
  std::string error;
  ASSERT_TRUE(BoardCatalogue::ShapeFromTemplate("trigleBoard", square, {{-1, -1}, {1, -1}, {0, 1}}, {}, s, &error));
  EXPECT_LT(s.SolidDistance({0, 0}), 0);
  // At y = 0.9 the triangle is only 0.05 wide on each side, so this point is off the wood but
  // within the square outline.
  EXPECT_GT(s.SolidDistance({0.9, 0.9}), 0);
  EXPECT_LT(s.OutlineDistance({0.9, 0.9}), 0);
  ASSERT_TRUE(BoardCatalogue::ShapeFromTemplate("HalfCicle", square, {{1, 0}, {0.5, 0}, {0, 0}}, {}, s, &error));
  EXPECT_LT(s.SolidDistance({0, 0.5}), 0);
  EXPECT_GT(s.SolidDistance({0, -0.5}), 0);
  ASSERT_TRUE(
      BoardCatalogue::ShapeFromTemplate("MoonBoard", square, {{1, 0}, {1.2, 0}}, {{"cicle2", {0.6, 0}}}, s, &error));
  EXPECT_GT(s.SolidDistance({0.6, 0}), 0);
  EXPECT_LT(s.SolidDistance({-0.8, 0}), 0);
  EXPECT_FALSE(BoardCatalogue::ShapeFromTemplate("NoSuchBoard", square, {}, {}, s, &error));
  EXPECT_NE(error.find("unknown shape class"), std::string::npos);
  // A known class still fails when it gets too few points: one is not enough for a bar.
  EXPECT_FALSE(BoardCatalogue::ShapeFromTemplate("barBoard", square, {{0, 0}}, {}, s, &error));
}

}  // namespace
}  // namespace levelgen
