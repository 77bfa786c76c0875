#include "tools/levelgen/board_shape.h"

#include <gtest/gtest.h>

#include "tools/levelgen/board_catalogue.h"

namespace levelgen {
namespace {

TEST(BoardShapeTest, RectangleDistancesAreSignedAndExact) {
  BoardShape s;
  s.solid = {BoardShape::Rect(0, 0, 2, 1)};
  EXPECT_NEAR(s.SolidDistance({0, 0}), -0.5, 1e-9);
  EXPECT_NEAR(s.SolidDistance({2, 0}), 1.0, 1e-9);
  EXPECT_NEAR(s.SolidDistance({0, 1}), 0.5, 1e-9);
  EXPECT_NEAR(s.SolidDistance({1, 0.5}), 0.0, 1e-9);
}

TEST(BoardShapeTest, RingRejectsItsCentreAndMoonItsBite) {
  BoardShape ring;
  ring.solid = {BoardShape::Ring(0, 0, 1.0, 0.5)};
  EXPECT_GT(ring.SolidDistance({0, 0}), 0);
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
  EXPECT_NEAR(t.SolidDistance({1.9, 0}), -0.1, 1e-9);
  EXPECT_NEAR(t.Radius(), std::sqrt(4.0 + 0.25), 1e-9);
}

TEST(BoardShapeTest, YellowSquareTakesNailsOnlyInItsDiscButCoversItsCorners) {
  const BoardKindShape* k = BoardCatalogue::Find("yellowrect4");
  ASSERT_NE(k, nullptr);
  Point2 corner{0.62, 0.62};
  EXPECT_GT(k->shape.SolidDistance(corner), 0);
  EXPECT_LT(k->shape.OutlineDistance(corner), 0);
}

TEST(BoardShapeTest, CatalogueHoldsTheFortyFiveKindsOnce) {
  auto all = BoardCatalogue::All();
  EXPECT_EQ(all.size(), 45u);
  for (const BoardKindShape& k : all) {
    EXPECT_EQ(BoardCatalogue::Find(k.kind), &k) << k.kind;
    EXPECT_GT(k.width, 0.5) << k.kind;
    EXPECT_LT(k.shape.SolidDistance(k.shape.Centroid()), 0.3) << k.kind << " centre far outside its wood";
  }
  EXPECT_EQ(BoardCatalogue::Find("Bar"), nullptr);  // names are case-sensitive
}

}  // namespace
}  // namespace levelgen
