/*
 * Pins boards to the world or to another body with a hinge and checks where they end up after many
 * steps. PinnedBoard builds the common case, and tests then disable, move, reparent, limit or
 * destroy parts of it. The main reading is the anchor point on the board, which has to stay on the
 * point it is pinned to; a PinnedBoard left to hang freely ends with its centre one unit below. A
 * step lasts 0.02 s, so 600 steps give it 12 s to settle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing_physics {
namespace {

class HingeJoint2DTest : public PhysicsFixture {
 protected:
  // A 2 x 0.4 board lying to the right of the origin, pinned at its left end (the origin) to the world.
  GameObject* PinnedBoard(HingeJoint2D** joint) {
    GameObject* board = Box("board", {1, 0}, {2, 0.4f});
    auto* rb = board->GetComponent<Rigidbody2D>();
    rb->SetAngularDrag(1.0f);
    rb->SetDrag(1.0f);  // with the angular drag, a swing dies out within a few seconds
    *joint = board->AddComponent<HingeJoint2D>();
    (*joint)->SetAnchor({-1, 0});
    return board;
  }
};

TEST_F(HingeJoint2DTest, PinnedBoardSwingsAndSettlesBelowThePin) {
  HingeJoint2D* joint = nullptr;
  GameObject* board = PinnedBoard(&joint);
  ASSERT_TRUE(joint->isConnected());
  EXPECT_NEAR(joint->worldConnectedAnchor().x, 0, 1e-5f);
  Step(5);
  EXPECT_LT(Pos(board).y, -0.01f);  // it started swinging down
  float lowest = 0;
  // The lowest point is tracked over 20 s because a joint that stretches in mid-swing could still
  // end at the right place.
  for (int i = 0; i < 1000; ++i) {
    Step();
    lowest = std::min(lowest, Pos(board).y);
  }
  EXPECT_NEAR(Pos(board).x, 0, 0.02f);
  EXPECT_NEAR(Pos(board).y, -1, 0.02f);
  EXPECT_NEAR(lowest, -1, 0.03f);  // the centre never left the circle around the pin
  auto* rb = board->GetComponent<Rigidbody2D>();
  EXPECT_LT(std::fabs(rb->angularVelocity()), 1.0f);
  EXPECT_NEAR(std::fabs(rb->rotation()), 90, 1.5f);
  EXPECT_LT(Vector2::Distance(joint->worldAnchor(), {0, 0}), 0.01f);
}

TEST_F(HingeJoint2DTest, DisablingLetsItFallAndEnablingPinsItAtTheSameAnchor) {
  HingeJoint2D* joint = nullptr;
  GameObject* board = PinnedBoard(&joint);
  Step(600);
  Vector2 hanging = Pos(board);
  ASSERT_NEAR(hanging.y, -1, 0.03f);

  joint->SetEnabled(false);
  EXPECT_FALSE(joint->isConnected());
  Step(25);  // half a second of free fall: about 1.2 units
  EXPECT_LT(Pos(board).y, hanging.y - 0.8f);

  // With the anchor configured automatically, enabling takes the board's current anchor point as
  // the new pin. That point is read before any further step, so the later checks compare against
  // that very spot.
  joint->SetEnabled(true);
  EXPECT_TRUE(joint->isConnected());
  Vector2 pin = joint->worldAnchor();
  EXPECT_LT(Vector2::Distance(pin, Vector2(board->transform()->TransformPoint(Vector2{-1, 0}))), 1e-4f);
  Step(600);
  // Pinned again at the board's own anchor point: it hangs from where that point was when re-enabled.
  EXPECT_LT(Vector2::Distance(joint->worldAnchor(), pin), 0.02f);
  EXPECT_NEAR(Pos(board).x, pin.x, 0.05f);
  EXPECT_NEAR(Pos(board).y, pin.y - 1, 0.05f);
}

TEST_F(HingeJoint2DTest, WithoutAutoConfigureReEnablingPullsBackToTheWorldPin) {
  HingeJoint2D* joint = nullptr;
  GameObject* board = PinnedBoard(&joint);
  // With automatic setup off, the pin stays at the given world point, so on enabling the joint has
  // to draw the fallen board back to the origin.
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetConnectedAnchor({0, 0});
  Step(100);
  joint->SetEnabled(false);
  Step(10);
  joint->SetEnabled(true);
  Step(300);
  EXPECT_LT(Vector2::Distance(joint->worldAnchor(), {0, 0}), 0.02f);
  EXPECT_LT(Vector2::Distance(joint->worldConnectedAnchor(), {0, 0}), 1e-5f);
  (void)board;
}

TEST_F(HingeJoint2DTest, KinematicBodyMovedByItsTransformCarriesItsHinge) {
  HingeJoint2D* joint = nullptr;
  GameObject* board = PinnedBoard(&joint);
  board->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Step(10);
  EXPECT_EQ(Pos(board), Vector2(1, 0));  // kinematic: neither gravity nor the joint moves it

  board->transform()->SetPositionAndRotation({4, 2, 0}, Quaternion::Euler(0, 0, 30));
  // The step lets physics take in the pose set on the transform. The left end is then at (4 - cos
  // 30, 2 - sin 30), about (3.13, 1.5), and the pin has to move there with it.
  Step();
  Vector2 expected = Vector2(board->transform()->TransformPoint(Vector2{-1, 0}));
  EXPECT_LT(Vector2::Distance(joint->worldConnectedAnchor(), expected), 1e-4f);
  EXPECT_LT(Vector2::Distance(joint->worldAnchor(), expected), 1e-4f);
  EXPECT_NEAR(board->GetComponent<Rigidbody2D>()->rotation(), 30, 1e-3f);

  board->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
  Step(600);
  EXPECT_LT(Vector2::Distance(joint->worldAnchor(), expected), 0.02f);
  EXPECT_NEAR(Pos(board).x, expected.x, 0.05f);
  EXPECT_NEAR(Pos(board).y, expected.y - 1, 0.05f);
}

TEST_F(HingeJoint2DTest, BodyPinnedToAKinematicBodyFollowsItsTransform) {
  GameObject* carrier = Box("carrier", {0, 0}, {0.2f, 0.2f}, true, RigidbodyType2D::Kinematic);
  GameObject* board = Box("board", {0, -1}, {0.4f, 2});
  board->GetComponent<Rigidbody2D>()->SetDrag(1);
  board->GetComponent<Rigidbody2D>()->SetAngularDrag(1);
  auto* joint = board->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(carrier->GetComponent<Rigidbody2D>());
  joint->SetAnchor({0, 1});
  ASSERT_TRUE(joint->isConnected());
  for (int i = 0; i < 100; ++i) {
    // A hundred moves of 0.01 carry the body one unit. The joint may lag by 0.05 while it moves,
    // but by only 0.02 after the 600 steps at rest.
    carrier->transform()->Translate({0.01f, 0, 0});
    Step();
    ASSERT_LT(Vector2::Distance(joint->worldAnchor(), Pos(carrier)), 0.05f) << "step " << i;
  }
  Step(600);
  EXPECT_NEAR(Pos(carrier).x, 1, 1e-4f);
  EXPECT_LT(Vector2::Distance(joint->worldAnchor(), Pos(carrier)), 0.02f);
  EXPECT_NEAR(Pos(board).x, 1, 0.05f);
}

TEST_F(HingeJoint2DTest, DestroyingTheConnectedBodyLeavesTheJointOnTheWorld) {
  GameObject* other = Box("other", {0, 0}, {0.2f, 0.2f}, true, RigidbodyType2D::Kinematic);
  GameObject* board = Box("board", {0, -1}, {0.4f, 2});
  auto* joint = board->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(other->GetComponent<Rigidbody2D>());
  joint->SetAnchor({0, 1});
  Step(5);
  GameObject::DestroyImmediate(other);
  EXPECT_EQ(joint->connectedBody(), nullptr);
  // One second without a pin would drop the board almost five units, so the anchor staying at the
  // origin shows that the joint holds on to the world.
  Step(50);
  EXPECT_TRUE(joint->isConnected());
  EXPECT_LT(Vector2::Distance(joint->worldAnchor(), {0, 0}), 0.02f);
}

TEST_F(HingeJoint2DTest, JointWithoutBodyWaitsForOne) {
  GameObject* g = GameObject::Create("nobody");
  g->AddComponent<BoxCollider2D>();
  auto* joint = g->AddComponent<HingeJoint2D>();
  EXPECT_FALSE(joint->isConnected());
  g->AddComponent<Rigidbody2D>();
  Step();
  EXPECT_TRUE(joint->isConnected());
  GameObject::Destroy(joint);
  // Destroy is deferred, so the queue is flushed before the next step runs without the joint.
  World::Instance().FlushDestroyed();
  Step();
  EXPECT_EQ(g->GetComponent<HingeJoint2D>(), nullptr);
}

TEST_F(HingeJoint2DTest, LimitsHoldTheSwing) {
  HingeJoint2D* joint = nullptr;
  GameObject* board = PinnedBoard(&joint);
  joint->SetUseLimits(true);
  joint->SetLimits({-20, 20});
  Step(200);
  EXPECT_GE(joint->jointAngle(), -21.0f);
  // Gravity turns the board clockwise, which is negative, so it comes to rest on the lower limit.
  EXPECT_NEAR(board->GetComponent<Rigidbody2D>()->rotation(), -20, 1.5f);
}

TEST_F(HingeJoint2DTest, KinematicBodyMovedByItsParentCarriesItsHinge) {
  GameObject* carrier = GameObject::Create("carrier");
  HingeJoint2D* joint = nullptr;
  GameObject* board = PinnedBoard(&joint);
  board->transform()->SetParent(carrier->transform());
  board->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  Step(5);
  for (int i = 1; i <= 30; ++i) {
    // The board's left end sits on the carrier's origin, so turning the carrier leaves the pin
    // alone and only the shift moves it: x = 0.1 * 30 = 3 at the end.
    carrier->transform()->SetPositionAndRotation({0.1f * static_cast<float>(i), 0, 0},
                                                 Quaternion::Euler(0, 0, 2.0f * static_cast<float>(i)));
    Step();
    Vector2 expected = Vector2(board->transform()->TransformPoint(Vector2{-1, 0}));
    ASSERT_LT(Vector2::Distance(joint->worldConnectedAnchor(), expected), 1e-4f) << "step " << i;
    ASSERT_LT(Vector2::Distance(joint->worldAnchor(), expected), 1e-4f) << "step " << i;
  }
  Vector2 pin = joint->worldConnectedAnchor();
  EXPECT_NEAR(pin.x, 3, 1e-4f);  // the carrier's origin, where the board's left end sits
  board->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
  Step(600);
  EXPECT_LT(Vector2::Distance(joint->worldAnchor(), pin), 0.02f);
  EXPECT_NEAR(Pos(board).y, pin.y - 1, 0.05f);
}

TEST_F(HingeJoint2DTest, EnableCollisionDecidesWhetherTheJointedBodiesTouch) {
  for (bool collide : {false, true}) {
    // Each pass needs an empty world, or the first pass's block and board would take part in the
    // second.
    World::Instance().Clear();
    Physics2D::Reset();
    // A static block with a board pinned to it, lying across it.
    GameObject* block = Box("block", {0, 0}, {1, 1}, true, RigidbodyType2D::Static);
    GameObject* board = Box("board", {0.9f, 0.7f}, {2, 0.4f});
    auto* joint = board->AddComponent<HingeJoint2D>();
    joint->SetConnectedBody(block->GetComponent<Rigidbody2D>());
    // The pin is at 0.9 - 0.9 = 0 in x, over the block, and the board's underside, 0.7 - 0.2 =
    // 0.5, just meets the block's top.
    joint->SetAnchor({-0.9f, 0});
    joint->SetEnableCollision(collide);
    auto* log = board->AddComponent<ContactRecorder>();
    // With the pin at y = 0.7 and an arm of 0.9, the centre is below zero only within about 39
    // degrees of straight down. No drag is set here, so the board may still be swinging and the
    // step count matters.
    Step(100);
    EXPECT_EQ(log->Count("collision_enter") > 0, collide) << collide;
    // Resting on the block it stays level; passing through it, it hangs down.
    if (collide)
      EXPECT_NEAR(board->GetComponent<Rigidbody2D>()->rotation(), 0, 3) << collide;
    else
      EXPECT_LT(Pos(board).y, 0) << collide;
  }
}

TEST_F(HingeJoint2DTest, DestroyingTheJointLetsTheBoardFall) {
  HingeJoint2D* joint = nullptr;
  GameObject* board = PinnedBoard(&joint);
  Step(100);
  GameObject::Destroy(joint);
  Step(60);
  // A pinned centre cannot go below -1, so passing -3 shows that the joint is gone.
  EXPECT_LT(Pos(board).y, -3);
  EXPECT_EQ(board->GetComponent<HingeJoint2D>(), nullptr);
}

}  // namespace
}  // namespace engine::testing_physics
