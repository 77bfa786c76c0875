// Contact and trigger callbacks: when they come, to whom, how often, and what a callback may do.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing_physics {
namespace {

class ContactCallbacksTest : public PhysicsFixture {
 protected:
  static GameObject* Floor() { return Box("floor", {0, -1}, {20, 2}, false); }
};

/// Runs a function on the first collision enter it hears (and records what it hears).
class OnFirstEnter : public ContactRecorder {
 public:
  std::function<void(const Collision2D&)> action;
  void OnCollisionEnter2D(const Collision2D& c) override {
    ContactRecorder::OnCollisionEnter2D(c);
    if (action) {
      auto a = std::move(action);
      action = nullptr;
      a(c);
    }
  }
};

TEST_F(ContactCallbacksTest, BothObjectsHearEnterAndExitWithFacingNormals) {
  GameObject* floor = Floor();
  GameObject* ball = Ball("ball", {0, 2}, 0.5f);
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  auto* ballLog = ball->AddComponent<ContactRecorder>();
  Step(60);
  ASSERT_EQ(ballLog->Count("collision_enter"), 1);
  ASSERT_EQ(floorLog->Count("collision_enter"), 1);
  const Collision2D& seenByBall = ballLog->log[0].collision;
  EXPECT_EQ(ballLog->log[0].other, "floor");
  EXPECT_EQ(seenByBall.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(seenByBall.rigidbody, nullptr);  // the floor has no body
  EXPECT_EQ(seenByBall.otherRigidbody, ball->GetComponent<Rigidbody2D>());
  ASSERT_GE(seenByBall.contactCount, 1);
  EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1, 1e-4f);  // from the floor towards the ball
  EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.02f);
  EXPECT_GT(seenByBall.relativeVelocity.y, 3.0f);  // the floor "comes up" at the falling ball
  EXPECT_NEAR(floorLog->log[0].collision.contacts[0].normal.y, -1, 1e-4f);
  EXPECT_EQ(floorLog->log[0].other, "ball");

  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 8});
  Step(10);
  EXPECT_EQ(ballLog->Count("collision_exit"), 1);
  EXPECT_EQ(floorLog->Count("collision_exit"), 1);
}

TEST_F(ContactCallbacksTest, CallbacksComeAfterTheStepWithPosesWrittenBack) {
  Floor();
  GameObject* box = Box("box", {0, 1}, {1, 1});
  auto* probe = box->AddComponent<OnFirstEnter>();
  bool called = false;
  probe->action = [&](const Collision2D& c) {
    called = true;
    EXPECT_TRUE(Time::inFixedStep());  // delivered from the core loop's physics step
    auto* rb = c.otherRigidbody;
    // The transform already holds the pose the step produced.
    EXPECT_EQ(Vector2(rb->transform()->position()), rb->position());
    // Inside a callback the world is unlocked: new bodies, joints and queries work at once.
    GameObject* extra = Box("extra", {5, 3}, {1, 1});
    EXPECT_EQ(extra->GetComponent<Rigidbody2D>()->attachedColliderCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), extra->GetComponent<Collider2D>());
    auto* hinge = extra->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({0.5f, 0});
    EXPECT_TRUE(hinge->isConnected());
    // Stepping from inside a callback is refused rather than nested.
    uint64_t steps = Physics2D::stepCount();
    Physics2D::Simulate(0.02f);
    EXPECT_EQ(Physics2D::stepCount(), steps);
  };
  Step(30);
  ASSERT_TRUE(called);
  GameObject* extra = World::Instance().Find("extra");
  ASSERT_NE(extra, nullptr);
  // Pinned at its right edge, it swings through the bottom (centre half a unit under the pin) and stays pinned.
  float lowest = 3;
  for (int i = 0; i < 100; ++i) {
    Step();
    lowest = std::min(lowest, Pos(extra).y);
    ASSERT_LT(Vector2::Distance(extra->GetComponent<HingeJoint2D>()->worldAnchor(), {5.5f, 3}), 0.02f);
  }
  EXPECT_NEAR(lowest, 2.5f, 0.02f);
}

TEST_F(ContactCallbacksTest, TriggerZoneReportsEnterOncePerEntryAndExit) {
  // A U-shaped zone: three convex pieces a ball passes through one after another.
  GameObject* zone = GameObject::Create("zone");
  auto* poly = zone->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{-3, -1}, {3, -1}, {3, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-3, 1}});
  poly->SetIsTrigger(true);
  ASSERT_GE(poly->shapeCount(), 2);
  auto* zoneLog = zone->AddComponent<ContactRecorder>();
  Physics2D::SetGravity({0, 0});
  GameObject* ball = Ball("ball", {-6, 0.5f}, 0.2f);
  auto* ballLog = ball->AddComponent<ContactRecorder>();
  auto* rb = ball->GetComponent<Rigidbody2D>();

  // Left to right along y = 0.5: in through the left arm, out into the notch, in through the right arm, out.
  rb->SetVelocity({6, 0});
  Step(100);
  EXPECT_EQ(zoneLog->Count("trigger_enter"), 2);
  EXPECT_EQ(zoneLog->Count("trigger_exit"), 2);
  EXPECT_EQ(ballLog->Count("trigger_enter"), 2);
  EXPECT_EQ(ballLog->Count("trigger_exit"), 2);
  EXPECT_EQ(zoneLog->Count("collision_enter"), 0);  // triggers push nothing
  EXPECT_NEAR(rb->velocity().x, 6, 1e-4f);

  // Along y = -0.5 the ball crosses several pieces without ever leaving the zone: one entry, one exit.
  zoneLog->log.clear();
  ball->transform()->SetPosition({6, -0.5f});
  rb->SetVelocity({-6, 0});
  Step(100);
  ASSERT_EQ(zoneLog->Count("trigger_enter"), 1);
  ASSERT_EQ(zoneLog->Count("trigger_exit"), 1);
  EXPECT_EQ(zoneLog->log[0].kind, "trigger_enter");
  EXPECT_EQ(zoneLog->log[0].other, "ball");

  // Sitting inside: no more events, whatever the number of steps.
  ball->transform()->SetPosition({0, -0.5f});
  rb->SetVelocity({0, 0});
  Step(3);
  zoneLog->log.clear();
  Step(50);
  EXPECT_TRUE(zoneLog->log.empty());
}

TEST_F(ContactCallbacksTest, AListenerAddedDuringAnOverlapHearsItsEnterOnce) {
  // Nobody listens yet: the overlap goes unheard. A listener added to the zone hears the overlap already under way,
  // once; one added to the ball after that meets a contact that has begun and hears only its end.
  GameObject* zone = Box("zone", {0, 0}, {4, 4}, false);
  zone->GetComponent<Collider2D>()->SetIsTrigger(true);
  Physics2D::SetGravity({0, 0});
  GameObject* ball = Ball("ball", {0, 0}, 0.3f);
  Step(5);
  auto* zoneLog = zone->AddComponent<ContactRecorder>();
  Step(5);
  EXPECT_EQ(zoneLog->Count("trigger_enter"), 1);
  auto* ballLog = ball->AddComponent<ContactRecorder>();
  Step(5);
  EXPECT_EQ(ballLog->Count("trigger_enter"), 0);
  EXPECT_EQ(zoneLog->Count("trigger_enter"), 1);  // the zone's listener is not told a second time
  EXPECT_EQ(zoneLog->Count("trigger_exit"), 0);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({20, 0});
  Step(20);
  EXPECT_EQ(zoneLog->Count("trigger_exit"), 1);
  EXPECT_EQ(ballLog->Count("trigger_exit"), 1);
}

TEST_F(ContactCallbacksTest, ChildCollidersReportToTheirOwnObjectAndToTheBodysObject) {
  Floor();
  GameObject* board = GameObject::Create("board");
  board->transform()->SetPosition({0, 2});
  board->AddComponent<Rigidbody2D>();
  GameObject* part = GameObject::Create("part", board->transform());
  part->transform()->SetLocalPosition({0, -0.5f});
  part->AddComponent<BoxCollider2D>();
  auto* boardLog = board->AddComponent<ContactRecorder>();
  auto* partLog = part->AddComponent<ContactRecorder>();
  Step(60);
  EXPECT_EQ(partLog->Count("collision_enter"), 1);
  EXPECT_EQ(boardLog->Count("collision_enter"), 1);
  EXPECT_NEAR(Pos(board).y, 1.0f, 0.02f);  // the part (a unit box half a unit down) rests on y = 0
}

TEST_F(ContactCallbacksTest, DestroyingAtOnceInsideACallbackIsSafe) {
  GameObject* floor = Floor();
  GameObject* ball = Ball("ball", {0, 0.5f}, 0.5f);  // touching from the first step
  GameObject* box = Box("box", {3, 3}, {1, 1});      // lands later
  auto* floorProbe = floor->AddComponent<OnFirstEnter>();
  auto* ballProbe = ball->AddComponent<OnFirstEnter>();
  ball->AddComponent<ContactRecorder>();  // next in line when the probe destroys its object
  auto* boxProbe = box->AddComponent<OnFirstEnter>();
  ballProbe->action = [&](const Collision2D&) { GameObject::DestroyImmediate(ball); };
  int heard = 0;
  boxProbe->action = [&](const Collision2D& c) {
    ++heard;
    GameObject::DestroyImmediate(c.gameObject());  // the floor, mid-delivery
  };
  floorProbe->action = [&](const Collision2D&) {};
  Step(120);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(World::Instance().Find("ball"), nullptr);
  EXPECT_EQ(World::Instance().Find("floor"), nullptr);
  ASSERT_NE(World::Instance().Find("box"), nullptr);
  EXPECT_LT(Pos(box).y, -2.0f);  // the floor is gone: it falls
  EXPECT_EQ(Physics2D::OverlapPoint({0, -1}), nullptr);
}

TEST_F(ContactCallbacksTest, DestroyingOrDisablingLaterInsideACallbackIsSafe) {
  Floor();
  GameObject* a = Box("a", {-3, 1}, {1, 1});
  GameObject* b = Box("b", {3, 1}, {1, 1});
  auto* pa = a->AddComponent<OnFirstEnter>();
  auto* pb = b->AddComponent<OnFirstEnter>();
  pa->action = [&](const Collision2D&) { GameObject::Destroy(a); };
  pb->action = [&](const Collision2D&) { b->GetComponent<BoxCollider2D>()->SetEnabled(false); };
  Step(60);
  EXPECT_EQ(World::Instance().Find("a"), nullptr);  // gone at the end of its frame
  ASSERT_NE(World::Instance().Find("b"), nullptr);
  EXPECT_LT(Pos(b).y, -3.0f);  // without its collider it fell through
  EXPECT_EQ(pb->Count("collision_enter"), 1);
}

}  // namespace
}  // namespace engine::testing_physics
