// Shape tests of every board shape class: which world points are solid wood.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/board_shapes.h"
#include "game/puzzle/shape_tests.h"
#include "tests/puzzle/puzzle_test.h"

namespace puzzletest {
namespace {

using engine::Vector3;
using game::Board_Item;

// Four disjoint 2 x 1 rectangles centred at (3k, 0); the unread corner 4k+2 points far away to prove it is unread.
std::vector<Vector3> FourRectangles() {
  std::vector<Vector3> a;
  for (int k = 0; k < 4; ++k) {
    float cx = 3.0f * static_cast<float>(k);
    // The order is bottom left, bottom right, the unread corner, top left. Rectangle k covers x
    // from 3k - 1 to 3k + 1, so there is a gap of one unit between neighbours: the first ends at x
    // = 1 and the second starts at x = 2.
    a.push_back({cx - 1, -0.5f});
    a.push_back({cx + 1, -0.5f});
    a.push_back({99, 99});
    a.push_back({cx - 1, 0.5f});
  }
  return a;
}

// A point local to the board and the answer the shape must give for it.
struct Probe {
  Vector3 point;
  bool inside;
  /// Exactly on an outline: only meaningful at rest, where the arithmetic is exact.
  bool onEdge = false;
};

struct ShapeCase {
  std::string shapeClass;
  std::vector<Vector3> anchors;  // local to the board
  // Further child transforms by name, for shapes that look up a centre by name instead of reading
  // it from the anchors.
  std::map<std::string, Vector3> extras;
  std::vector<Probe> probes;
  bool ownCollider = false;  // a 2 x 1 box tagged "Board" on the board
};

// Expects the first `count` rectangles to be solid and the rest to be ignored, although the
// anchors for four are present. With a count of 2 the centres (0, 0) and (3, 0) are inside, (6, 0)
// and (9, 0) are not.
std::vector<Probe> RectProbes(int count) {
  std::vector<Probe> p;
  for (int k = 0; k < 4; ++k) p.push_back({{3.0f * static_cast<float>(k), 0}, k < count});
  p.push_back({{-1, 0}, false, true});    // on the edge of rectangle 0: strict
  p.push_back({{0, 0.5f}, false, true});  // on the other edge
  p.push_back({{0.99f, 0.49f}, true});
  p.push_back({{0, 5}, false});
  return p;
}

std::vector<ShapeCase> Cases() {
  std::vector<ShapeCase> cases;
  // These two need no anchors and accept even a point as far away as (100, -40).
  for (const char* c : {"Board_Item", "board400x175"})
    cases.push_back({c, {}, {}, {{{0, 0}, true}, {{100, -40}, true}}});
  for (const char* c : {"barBoard", "basicwoodNewBoard", "board275x100", "board400x100", "board550x100item",
                        "board700x100", "PurpleBoard", "squareBoard", "squarewoodBoard", "variationbarBoard",
                        "Waveboard"})
    cases.push_back({c, FourRectangles(), {}, RectProbes(1)});
  for (const char* c : {"EShapeBoard", "EwoodnewBoard", "L2ShapeBoard", "L3ShapeBoard", "L5ShapeBoard", "LBoard",
                        "LShapeBoard", "LWoodNewBoard", "PlusBoard", "PlusshapeBoard", "TshapeBoard", "Vboard",
                        "WavyBoard", "wboard"})
    cases.push_back({c, FourRectangles(), {}, RectProbes(2)});
  for (const char* c : {"cshapeBoard", "CwoodnewBoard", "L1shapeBoard", "uboard", "ushapeBoard"})
    cases.push_back({c, FourRectangles(), {}, RectProbes(3)});
  for (const char* c : {"aboard", "boardW"}) cases.push_back({c, FourRectangles(), {}, RectProbes(4)});
  // The disc is centred on the board and its rim passes through anchor 0, giving a radius of 1.5.
  // The rim itself is outside.
  for (const char* c : {"Circle200woodBoard", "Circle400woodBoard", "Circle600woodBoard", "MagentaBoard", "OrangeBoard",
                        "SolidCicleBoard", "YellowrecwoodBoard"})
    cases.push_back({c, {{1.5f, 0}}, {}, {{{1.4f, 0}, true}, {{0, -1.49f}, true}, {{1.5f, 0}, false, true}, {{0, 1.6f}, false}}});
  // The radius is 1.2, from the anchor's y alone; its x of 0.3 plays no part.
  cases.push_back({"Cicle150", {{0.3f, -1.2f}}, {}, {{{1.1f, 0}, true}, {{0, -1.19f}, true}, {{1.25f, 0}, false}}});
  // Unlike the rectangles and discs, the triangle includes its outline: (1, 1) lies on the slanted
  // side and (0, 0) is a corner, and both are inside.
  for (const char* c : {"trigleBoard", "DarkblueRecBoard"})
    cases.push_back({c, {{0, 0}, {2, 0}, {0, 2}}, {},
                     {{{0.5f, 0.5f}, true}, {{1, 1}, true, true}, {{0, 0}, true, true}, {{1, 0}, true, true}, {{1.5f, 1.5f}, false},
                      {{-0.1f, 0.5f}, false}}});
  // The right side leans from (1, -1) to (1.5, 1) and crosses y = 0 at x = 1.25, so 1.2 is inside
  // and 1.3 is outside.
  for (const char* c : {"PaleBlueBoard", "RedRectBoard", "Shapes22Board", "SkyBoard"})
    cases.push_back({c, {{-1, -1}, {1, -1}, {1.5f, 1}, {-1, 1}}, {},
                     {{{0, 0}, true}, {{-1, 0}, true, true}, {{1.2f, 0}, true}, {{1.3f, 0}, false}, {{0, -1.1f}, false}}});
  // These are tested against the board's own collider. The box ends at x = 1, yet 1.03 still
  // counts and 1.1 does not, so there is a small margin around it.
  for (const char* c : {"BeigeRecBoard", "LightBrownBar", "SS2PINKBoard", "Yellow3Bar"})
    cases.push_back({c, {}, {}, {{{0, 0}, true}, {{1.03f, 0}, true}, {{1.1f, 0}, false}, {{5, 0}, false}}, true});
  // The upper half of a disc of radius 1, with both the arc and the flat side included.
  cases.push_back({"HalfCicle", {{1, 0}, {1, 0}, {0, 0}}, {},
                   {{{0, 0.5f}, true}, {{0.5f, 0}, true, true}, {{0, 1}, true, true}, {{0, 1.01f}, false}, {{0, -0.5f}, false}}});
  // A disc of radius 2 with a bite of radius 1 taken out around (1, 0). The point (1.5, 1.2) is
  // about 1.92 from the centre and 1.3 from the bite, so it is wood; (1.5, 0.5) is only about 0.71
  // from the bite.
  for (const char* c : {"MoonBoard", "Moon2Board"})
    cases.push_back({c, {{2, 0}, {2, 0}}, {{"cicle2", {1, 0}}},
                     {{{-1, 0}, true}, {{1.5f, 1.2f}, true}, {{1, 0}, false}, {{1.5f, 0.5f}, false}, {{3, 0}, false}}});
  // An upright bar 0.4 wide and 6 high, joined with a ring between radius 1 and 2. The point (0.5,
  // 0) is beside the bar and within the ring's opening, so it is outside.
  cases.push_back({"Cilce8",
                   {{-0.2f, -3}, {0.2f, -3}, {99, 99}, {-0.2f, 3}, {1, 0}, {2, 0}},
                   {},
                   {{{0, 0}, true}, {{0.5f, 0}, false}, {{1.5f, 0}, true}, {{0, -1.5f}, true}, {{2.5f, 0}, false},
                    {{0, 2.8f}, true}}});
  // A flat bar with a disc at either end. The last two anchors are rim points 0.5 away from the
  // named centres, so -2.4 is inside the left disc and -2.6 is beyond it.
  cases.push_back({"Shackle8",
                   {{-1.8f, -0.2f}, {1.8f, -0.2f}, {99, 99}, {-1.8f, 0.2f}, {-1.5f, 0}, {2.5f, 0}},
                   {{"Cicle4", {-2, 0}}, {"Cicle5", {2, 0}}},
                   {{{0, 0}, true}, {{-2.4f, 0}, true}, {{2.4f, 0}, true}, {{-2.6f, 0}, false}, {{0, 0.5f}, false}}});
  {
    std::vector<Vector3> a = FourRectangles();
    // Keeps three of the four rectangles. The anchors added next are two pairs of centre and rim,
    // each a disc of radius 0.5. The point (9, 0), centre of the dropped rectangle, is now
    // outside.
    a.resize(12);
    a.push_back({10, 0});
    a.push_back({10.5f, 0});
    a.push_back({12, 0});
    a.push_back({12.5f, 0});
    cases.push_back({"BshapeBoard", a, {},
                     {{{0, 0}, true}, {{3, 0}, true}, {{6, 0}, true}, {{10.2f, 0}, true}, {{12, 0.3f}, true},
                      {{11, 0}, false}, {{9, 0}, false}}});
  }
  return cases;
}

class ShapeClassTest : public PuzzleTest {
 protected:
  // A board at `origin`, turned by `degrees`, with anchors and extra transforms at local points.
  Board_Item* Make(const ShapeCase& c, Vector3 origin, float degrees) {
    engine::GameObject* g = engine::GameObject::Create("board");
    g->transform()->SetPosition(origin);
    g->transform()->SetEulerAngles({0, 0, degrees});
    engine::GameObject* anchors = engine::GameObject::Create("anchors", g->transform());
    for (Vector3 a : c.anchors) {
      engine::GameObject* p = engine::GameObject::Create("anchor", anchors->transform());
      p->transform()->SetLocalPosition(a);
    }
    for (const auto& [name, at] : c.extras) {
      engine::GameObject* p = engine::GameObject::Create(name, g->transform());
      p->transform()->SetLocalPosition(at);
    }
    if (c.ownCollider) {
      g->SetTag("Board");
      g->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
    }
    // The shape is added last, when its anchors, named children and collider are already in place
    // for it to find.
    return game::BoardShapes::Add(*g, c.shapeClass);
  }
};


TEST_F(ShapeClassTest, EveryClassOfTheTableIsKnown) {
  for (const ShapeCase& c : Cases()) EXPECT_TRUE(game::BoardShapes::Has(c.shapeClass)) << c.shapeClass;
  // Together with the loop this works in both directions: a class registered without a case here
  // would make the counts differ.
  EXPECT_EQ(game::BoardShapes::Names().size(), Cases().size());
  EXPECT_FALSE(game::BoardShapes::Has("triangleBoard"));
}

TEST_F(ShapeClassTest, PointsAtRest) {
  for (const ShapeCase& c : Cases()) {
    // At the origin and without a turn, local and world points are the same, so the probes can be
    // used as they are, those on an outline included.
    Board_Item* b = Make(c, {0, 0}, 0);
    ASSERT_NE(b, nullptr) << c.shapeClass;
    EXPECT_EQ(b->TypeName(), c.shapeClass);
    for (const Probe& p : c.probes)
      EXPECT_EQ(b->Define_intersection(p.point), p.inside)
          << c.shapeClass << " at (" << p.point.x << ", " << p.point.y << ")";
    // Removes the board, so that the next case starts with an empty world.
    engine::World::Instance().Clear();
  }
}

// The tests read world positions, so they follow the board as it moves and turns.
TEST_F(ShapeClassTest, PointsFollowAMovedAndTurnedBoard) {
  const Vector3 origin{4, -2, 0};
  const float degrees = 90;
  for (const ShapeCase& c : Cases()) {
    // Its radius is the world height of anchor 0, so it does not travel with the board (see below).
    if (c.shapeClass == "Cicle150") continue;
    Board_Item* b = Make(c, origin, degrees);
    ASSERT_NE(b, nullptr);
    for (const Probe& p : c.probes) {
      // Turning the board rounds the coordinates, which can tip a point on the outline to either
      // side.
      if (p.onEdge) continue;
      // With this origin and turn the local point (0.99, 0.49) becomes (3.51, -1.01) in the world.
      Vector3 world = b->transform()->TransformPoint(p.point);
      EXPECT_EQ(b->Define_intersection(world), p.inside)
          << c.shapeClass << " at local (" << p.point.x << ", " << p.point.y << ")";
    }
    engine::World::Instance().Clear();
  }
}

// Cicle150 compares the distance from the centre with the absolute world y of anchor 0: a board lifted so that the
// anchor's height grows accepts points further out.
TEST_F(ShapeClassTest, Cicle150RadiusIsTheWorldHeightOfItsAnchor) {
  ShapeCase c{"Cicle150", {{0.3f, -1.2f}}, {}, {}};
  Board_Item* low = Make(c, {0, -3}, 0);  // anchor at world y -4.2
  // The board's centre is at (0, -3) and the radius is 4.2, so a point 4 units to the right is
  // inside and one 4.3 units away is not.
  EXPECT_TRUE(low->Define_intersection({4, -3}));
  EXPECT_FALSE(low->Define_intersection({4.3f, -3}));
  Board_Item* centred = Make(c, {0, 1.2f}, 0);  // anchor at world y 0: nothing is inside
  EXPECT_FALSE(centred->Define_intersection({0.01f, 1.2f}));
}

TEST(ShapeTests, RectangleIsStrictAndReadsThreeCorners) {
  std::vector<Vector3> a{{0, 0}, {2, 0}, {-50, -50}, {0, 1}};
  EXPECT_TRUE(game::ShapeTests::InRectangle(a, 0, {1, 0.5f}));
  EXPECT_FALSE(game::ShapeTests::InRectangle(a, 0, {0, 0.5f}));
  EXPECT_FALSE(game::ShapeTests::InRectangle(a, 0, {2, 0.5f}));
  EXPECT_FALSE(game::ShapeTests::InRectangle(a, 0, {1, 1}));
  // Four anchors are only enough for a start of 0. Asking for 1 has to answer false instead of
  // reading past the end of the list.
  EXPECT_FALSE(game::ShapeTests::InRectangle(a, 1, {1, 0.5f}));  // not enough anchors
}

TEST(ShapeTests, DiscIsStrictInThreeDimensions) {
  EXPECT_TRUE(game::ShapeTests::InDisc({0, 0, 0}, {1, 0, 0}, {0.6f, 0.6f, 0}));
  EXPECT_FALSE(game::ShapeTests::InDisc({0, 0, 0}, {1, 0, 0}, {1, 0, 0}));
  // Only 0.5 away in the plane, but about 1.03 with z included, so it is outside the radius of 1.
  EXPECT_FALSE(game::ShapeTests::InDisc({0, 0, 0}, {1, 0, 0}, {0.5f, 0, 0.9f}));
}

// Zero goes with a negative as well as a positive number; only truly opposite signs are refused.
TEST(ShapeTests, SameSignTreatsZeroAsEither) {
  EXPECT_TRUE(game::ShapeTests::SameSign(0, -3));
  EXPECT_TRUE(game::ShapeTests::SameSign(2, 0));
  EXPECT_TRUE(game::ShapeTests::SameSign(-1, -2));
  EXPECT_FALSE(game::ShapeTests::SameSign(-1, 2));
}

TEST(ShapeTests, DegenerateTriangleHoldsNothing) {
  // The corners lie on one line and the probe is one of them, so the cross products are all zero.
  // A sign test that takes zero as either sign would accept it, so a triangle without area has to
  // be refused separately.
  EXPECT_FALSE(game::ShapeTests::InTriangle({0, 0}, {1, 1}, {2, 2}, {1, 1}));
}

}  // namespace
}  // namespace puzzletest
