/*
 * Tests how 2D colliders turn their own geometry and their transform into physics shapes, and when
 * those shapes are rebuilt. Several tests change scale, points, parent, offset or enabled state
 * and then read bounds, shape counts and point queries with no step in between, so a change has to
 * reach the queries by itself. Others step the world and judge by where bodies rest or how fast
 * they move. Floors have their top at y = 0, which makes resting heights easy to work out.
 */
#include "engine/physics/collider_2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/convex_decomposition.h"
#include "engine/physics/physics_material_2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing_physics {
namespace {

class Collider2DTest : public PhysicsFixture {};

TEST_F(Collider2DTest, CircleRadiusIsStoredUnscaledAndScaledByTheTransform) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({2, 1, 1});
  GameObject* g = Ball("ball", {0, 0}, 0.5f, false);
  g->transform()->SetParent(parent->transform());
  g->transform()->SetLocalScale({1, -3, 1});  // world scale (2, -3): the larger absolute factor wins
  auto* circle = g->GetComponent<CircleCollider2D>();
  EXPECT_EQ(circle->radius(), 0.5f);
  // The stored 0.5 times the larger of 2 and |-3| gives 1.5, so the edge lies between the two
  // probe points at 1.49 and 1.51.
  EXPECT_FLOAT_EQ(circle->worldRadius(), 1.5f);
  EXPECT_NEAR(circle->bounds().size.x, 3.0f, 1e-5f);
  EXPECT_TRUE(Physics2D::OverlapPoint({1.49f, 0}) == circle);
  EXPECT_FALSE(Physics2D::OverlapPoint({1.51f, 0}) == circle);

  // Rescaling at run time rebuilds the shape before the next query.
  parent->transform()->SetLocalScale({1, 1, 1});
  EXPECT_FLOAT_EQ(circle->worldRadius(), 1.5f);  // y is still -3
  g->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // The parent is back at 1, so the child's 0.5 is the whole world scale: 0.5 * 0.5 = 0.25. The
  // probe at 0.3 shows that the larger shape is gone.
  EXPECT_FLOAT_EQ(circle->worldRadius(), 0.25f);
  EXPECT_EQ(circle->radius(), 0.5f);
  EXPECT_FALSE(Physics2D::OverlapPoint({0.3f, 0}) == circle);
  EXPECT_TRUE(Physics2D::OverlapPoint({0.24f, 0}) == circle);
}

TEST_F(Collider2DTest, BodyCircleFallsOntoItsScaledRadius) {
  Box("floor", {0, -1}, {20, 2}, false);
  GameObject* ball = Ball("ball", {0, 3}, 0.5f);
  ball->transform()->SetLocalScale({2, 2, 1});
  Step(100);
  // Radius 0.5 times scale 2 is 1, and the floor's top is at -1 + 2 / 2 = 0, so the ball's centre
  // rests at 1.
  EXPECT_NEAR(Pos(ball).y, 1.0f, 0.02f);
}

TEST_F(Collider2DTest, RescalingAPolygonRebuildsItsShapes) {
  GameObject* g = GameObject::Create("ell");
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  g->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  EXPECT_EQ(poly->bounds(), Bounds2D::FromMinMax({0, 0}, {2, 2}));
  EXPECT_FALSE(poly->OverlapPoint({3, 3}));

  // At scale 2 the notch, local x and y from 1 to 2, covers 2 to 4 on both axes: (3, 3) falls in
  // it, while (1, 3) lies in the upright arm.
  g->transform()->SetLocalScale({2, 2, 1});
  EXPECT_EQ(poly->bounds(), Bounds2D::FromMinMax({0, 0}, {4, 4}));
  EXPECT_TRUE(poly->OverlapPoint({1, 3}));
  EXPECT_FALSE(poly->OverlapPoint({3, 3}));  // the scaled notch
  EXPECT_TRUE(poly->OverlapPoint({3.9f, 1.9f}));

  // Changing the outline rebuilds too: a plain square is one piece.
  poly->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(poly->shapeCount(), 1);
  // The object's scale of 2 still applies to the new points, so a unit square reaches (2, 2).
  EXPECT_EQ(poly->bounds(), Bounds2D::FromMinMax({0, 0}, {2, 2}));
  EXPECT_FALSE(poly->OverlapPoint({1, 3}));

  // Several paths: each is solid, together they form one collider.
  poly->SetPathCount(2);
  poly->SetPath(1, {{5, 0}, {6, 0}, {6, 1}, {5, 1}});
  EXPECT_EQ(poly->shapeCount(), 2);
  EXPECT_EQ(Physics2D::OverlapPoint({11, 1}), poly);
  EXPECT_EQ(poly->GetTotalPointCount(), 8);
}

TEST_F(Collider2DTest, ConcaveOutlinesSplitIntoSmallConvexPieces) {
  GameObject* g = GameObject::Create("comb");
  auto* poly = g->AddComponent<PolygonCollider2D>();
  // A comb with five teeth: 22 corners, deeply concave.
  std::vector<Vector2> comb{{0, 0}, {10, 0}, {10, 3}};
  // Each pass cuts one notch, going from right to left so that the outline keeps its
  // counter-clockwise order from (10, 3) back to (0, 3). For t = 4, x is 8 and the notch spans 8.5
  // to 9.5.
  for (int t = 4; t >= 0; --t) {
    float x = static_cast<float>(t) * 2;
    comb.insert(comb.end(), {{x + 1.5f, 3}, {x + 1.5f, 1}, {x + 0.5f, 1}, {x + 0.5f, 3}});
  }
  comb.push_back({0, 3});
  poly->SetPoints(comb);
  ASSERT_GE(poly->shapeCount(), 6);
  for (const auto& piece : poly->convexPieces()) {
    EXPECT_LE(piece.points.size(), 8u);
    EXPECT_TRUE(ConvexDecomposition::IsConvex(piece.points));
  }
  // The notches ([0.5, 1.5] x [1, 3] and every 2 units on) are cut out; the teeth and the back are solid.
  EXPECT_EQ(Physics2D::OverlapPoint({1, 2}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({9, 1.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 2}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({9.9f, 2.9f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0.5f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), poly);  // on a notch's floor
  EXPECT_EQ(g->GetComponent<Collider2D>(), poly);
}

TEST_F(Collider2DTest, ChildColliderFollowsItsOwnLocalPoseOnTheParentsBody) {
  GameObject* board = GameObject::Create("board");
  board->transform()->SetPosition({10, 0});
  auto* rb = board->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* part = GameObject::Create("part", board->transform());
  part->transform()->SetLocalPosition({2, 0});
  auto* box = part->AddComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_EQ(rb->attachedColliderCount(), 1);
  EXPECT_EQ(box->bounds(), Bounds2D({12, 0}, {1, 1}));
  Step();
  part->transform()->SetLocalPosition({-2, 1});
  part->transform()->SetLocalScale({2, 1, 1});
  // The pose is local to the board at x = 10, so -2 puts the centre at 8, and scale 2 widens the
  // box to reach from 7 to 9. No step runs before the bounds and queries are read.
  EXPECT_EQ(box->bounds(), Bounds2D({8, 1}, {2, 1}));
  EXPECT_EQ(Physics2D::OverlapPoint({7.1f, 1}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), nullptr);
  // The body moves it as a whole; taking the part off the board leaves it a static collider of its own.
  board->transform()->SetPosition({0, 0});
  EXPECT_EQ(box->bounds(), Bounds2D({-2, 1}, {2, 1}));
  part->transform()->SetParent(nullptr);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(rb->attachedColliderCount(), 0);
  EXPECT_EQ(box->bounds(), Bounds2D({-2, 1}, {2, 1}));
}

TEST_F(Collider2DTest, OffsetMovesTheShapeAndBrokenGeometryIsLeftOut) {
  GameObject* g = Box("box", {0, 0}, {1, 1}, false);
  auto* box = g->GetComponent<BoxCollider2D>();
  box->SetOffset({3, 0});
  EXPECT_EQ(box->bounds(), Bounds2D({3, 0}, {1, 1}));
  box->SetSize({0, 1});  // degenerate: logged, no shape
  EXPECT_EQ(box->shapeCount(), 0);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);

  GameObject* p = GameObject::Create("broken");
  auto* poly = p->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});  // a bow tie crosses itself
  EXPECT_EQ(poly->shapeCount(), 0);
}

TEST_F(Collider2DTest, DisabledCollidersLeaveTheSimulationAndComeBack) {
  Box("floor", {0, -1}, {20, 2}, false);
  GameObject* box = Box("box", {0, 0.5f}, {1, 1});
  Step(20);
  ASSERT_NEAR(Pos(box).y, 0.5f, 0.02f);
  auto* col = box->GetComponent<BoxCollider2D>();
  col->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint(Pos(box)), nullptr);
  // Only the collider leaves; the body goes on falling. Twenty steps of 0.02 s make about 0.8
  // units, enough to sink from 0.5 to below zero.
  EXPECT_EQ(box->GetComponent<Rigidbody2D>()->attachedColliderCount(), 0);
  Step(20);
  EXPECT_LT(Pos(box).y, 0.0f);  // fell into the floor
  col->SetEnabled(true);
  // The box now overlaps the floor, and a query for a single collider could return either one, so
  // the test takes the full list and looks for its own.
  auto found = Physics2D::OverlapPointAll(Pos(box));
  EXPECT_NE(std::find(found.begin(), found.end(), col), found.end());
  EXPECT_EQ(box->GetComponent<Rigidbody2D>()->attachedColliderCount(), 1);
}

TEST_F(Collider2DTest, SharedMaterialChangesReachLiveContacts) {
  auto ice = PhysicsMaterial2D::Create("ice", 0.0f, 0.0f);
  GameObject* floor = Box("floor", {0, -1}, {200, 2}, false);
  floor->GetComponent<Collider2D>()->SetSharedMaterial(ice);
  GameObject* box = Box("box", {0, 0.5f}, {1, 1});
  box->GetComponent<Collider2D>()->SetSharedMaterial(ice);
  auto* rb = box->GetComponent<Rigidbody2D>();
  Step(5);
  rb->SetVelocity({4, 0});
  Step(25);
  EXPECT_NEAR(rb->velocity().x, 4.0f, 0.01f);  // no friction: it slides on

  ice->SetFriction(1.0f);  // now rough, under the sliding box
  Step(50);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 0.01f);
  EXPECT_EQ(box->GetComponent<Collider2D>()->friction(), 1.0f);

  // Bounciness: a ball dropped on a fully bouncy floor comes back up.
  auto rubber = PhysicsMaterial2D::Create("rubber", 0.4f, 1.0f);
  GameObject* ball = Ball("ball", {50, 3}, 0.25f);
  ball->GetComponent<Collider2D>()->SetSharedMaterial(rubber);
  Step(60);
  float highest = -10;
  // Falling 2.75 units takes about 0.75 s, or 37 steps, and the bounce peaks near step 75. The
  // first 60 steps skip the drop itself, so the highest point seen here belongs to the rebound.
  for (int i = 0; i < 60; ++i) {
    Step();
    highest = std::max(highest, Pos(ball).y);
  }
  EXPECT_GT(highest, 2.0f);
}

}  // namespace
}  // namespace engine::testing_physics
