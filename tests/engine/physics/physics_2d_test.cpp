#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/hinge_joint_2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing_physics {
namespace {

class Physics2DTest : public PhysicsFixture {
 protected:
  static constexpr int kA = 8, kB = 9, kC = 10;

  // Thick static floor whose top is y = 0.
  static GameObject* Floor(int layer) { return Box("floor", {0, -1}, {20, 2}, false, RigidbodyType2D::Static, layer); }

  static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> out;
    for (Collider2D* c : found) out.push_back(c->gameObject()->name());
    return out;
  }
};

// ---------------------------------------------------------------------------------------------------------------
// The loop

TEST_F(Physics2DTest, TheCoreLoopStepsFiftyTimesPerSecond) {
  Box("box", {0, 5}, {1, 1});
  Loop::Advance(1.0);
  EXPECT_EQ(Physics2D::stepCount(), 50u);
  Physics2D::SetAutoSimulation(false);
  Loop::Advance(0.5);
  EXPECT_EQ(Physics2D::stepCount(), 50u);
}

TEST_F(Physics2DTest, GravityIsGlobalAndChangeable) {
  GameObject* box = Box("box", {0, 0}, {1, 1});
  Physics2D::SetGravity({0, 0});
  Step(10);
  EXPECT_EQ(Pos(box), Vector2(0, 0));
  Physics2D::SetGravity({2, 0});
  Step(50);  // one second: x = a t^2 / 2 = 1 (within the integrator's one-step error)
  EXPECT_NEAR(Pos(box).x, 1.0f, 0.03f);
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, 2.0f, 1e-3f);
}

TEST_F(Physics2DTest, ARebuiltWorldKeepsSettingsPosesVelocitiesAndJoints) {
  Physics2D::SetGravity({0, -5});
  Physics2D::IgnoreLayerCollision(3, 4, true);
  GameObject* ball = Ball("ball", {0, 5}, 0.5f);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  GameObject* arm = Box("arm", {3, 0}, {2, 0.2f});
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});
  Step(10);
  const Vector2 pos = Pos(ball), vel = ball->GetComponent<Rigidbody2D>()->velocity();
  const Vector2 pivot = Vector2(arm->transform()->TransformPoint({-1, 0, 0}));
  Physics2D::Rebuild();
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -5));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 4));
  EXPECT_EQ(Pos(ball), pos);
  EXPECT_EQ(ball->GetComponent<Rigidbody2D>()->velocity(), vel);
  Step(40);
  EXPECT_GT(Pos(ball).x, pos.x + 0.5f) << "kept its sideways speed";
  EXPECT_TRUE(hinge->isConnected());
  EXPECT_LT(Vector2::Distance(Vector2(arm->transform()->TransformPoint({-1, 0, 0})), pivot), 0.02f)
      << "the arm still swings about its pin";
}

// ---------------------------------------------------------------------------------------------------------------
// Layer matrix

TEST_F(Physics2DTest, IgnoredLayersPassThroughAndTheSameLayerCollides) {
  Physics2D::IgnoreLayerCollision(kA, kB);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kB, kA));  // symmetric
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kA, kA));
  Floor(kA);
  GameObject* same = Box("same", {-3, 1}, {1, 1}, true, RigidbodyType2D::Dynamic, kA);
  GameObject* other = Box("other", {3, 1}, {1, 1}, true, RigidbodyType2D::Dynamic, kB);
  auto* sameLog = same->AddComponent<ContactRecorder>();
  auto* otherLog = other->AddComponent<ContactRecorder>();
  Step(100);
  EXPECT_NEAR(Pos(same).y, 0.5f, 0.02f);  // resting on the floor
  EXPECT_LT(Pos(other).y, -5.0f);         // fell through it
  EXPECT_EQ(sameLog->Count("collision_enter"), 1);
  EXPECT_TRUE(otherLog->log.empty());
}

TEST_F(Physics2DTest, LayerMaskRoundTripsThroughTheMatrix) {
  Physics2D::SetLayerCollisionMask(kC, (1u << kA) | (1u << kC));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kC, kA));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kC, kB));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kB, kC));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(kC), (1u << kA) | (1u << kC));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(kB) & (1u << kC), 0u);
}

TEST_F(Physics2DTest, ChangingAnObjectsLayerReFiltersItsContactsAtTheNextStep) {
  Physics2D::IgnoreLayerCollision(kA, kB);
  Floor(kA);
  GameObject* box = Box("box", {0, 0.5f}, {1, 1}, true, RigidbodyType2D::Dynamic, kA);
  auto* log = box->AddComponent<ContactRecorder>();
  Step(50);
  ASSERT_EQ(log->Count("collision_enter"), 1);
  ASSERT_NEAR(Pos(box).y, 0.5f, 0.02f);

  box->SetLayer(kB);
  Step();
  EXPECT_EQ(log->Count("collision_exit"), 1);
  EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().y, -0.15f);  // one step of free fall: -0.196
  Step(10);
  EXPECT_LT(Pos(box).y, 0.3f);

  // Back on the floor's layer while sunk into it: the contact is made again at once and pushes it out.
  box->SetLayer(kA);
  Step();
  EXPECT_EQ(log->Count("collision_enter"), 2);
}

TEST_F(Physics2DTest, ChangingTheMatrixReFiltersExistingContactsAtTheNextStep) {
  Floor(kA);
  GameObject* box = Box("box", {0, 0.5f}, {1, 1}, true, RigidbodyType2D::Dynamic, kC);
  auto* log = box->AddComponent<ContactRecorder>();
  Step(50);
  ASSERT_EQ(log->Count("collision_enter"), 1);
  ASSERT_FALSE(box->GetComponent<Rigidbody2D>()->IsAwake());  // settled and asleep: the matrix must wake it

  Physics2D::IgnoreLayerCollision(kA, kC);
  Step();
  EXPECT_EQ(log->Count("collision_exit"), 1);
  EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().y, -0.15f);
  Step(5);
  Physics2D::IgnoreLayerCollision(kA, kC, false);
  Step();
  EXPECT_EQ(log->Count("collision_enter"), 2);
}

// ---------------------------------------------------------------------------------------------------------------
// Queries

TEST_F(Physics2DTest, OverlapBoxCountsAnExactlyTouchingEdgeAndNothingBeyond) {
  Box("target", {0, 0}, {2, 2}, false);  // spans -1..1
  struct Case {
    Vector2 centre;
    Vector2 size;
    bool hit;
  };
  const Case cases[] = {
      {{2, 0}, {2, 2}, true},          // left edge on x = 1
      {{2.001f, 0}, {2, 2}, false},    // a hair beyond
      {{2, 2}, {2, 2}, true},          // corner on corner
      {{2.001f, 2}, {2, 2}, false},
      {{0, -1.5f}, {0.5f, 1}, true},   // top edge on y = -1
      {{0, -1.51f}, {0.5f, 1}, false},
      {{0, 0}, {0.1f, 0.1f}, true},    // fully inside
      {{0, 0}, {10, 10}, true},        // fully around
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Physics2D::OverlapBox(c.centre, c.size, 0) != nullptr, c.hit)
        << "centre " << c.centre.x << "," << c.centre.y << " size " << c.size.x << "x" << c.size.y;
  }
}

TEST_F(Physics2DTest, RotatedBoxQueryIsExactNotItsBoundingBox) {
  Box("target", {0, 0}, {1, 1}, false);  // spans -0.5..0.5
  // A unit square turned 45 degrees at (1.2, 1.2): its bounding box reaches 0.49 but its nearest corner is (0.7, 0.7).
  EXPECT_EQ(Physics2D::OverlapBox({1.2f, 1.2f}, {1, 1}, 45), nullptr);
  // At (0.8, 0.8) its lower-left edge runs along x + y = 0.89, past the target's corner (0.5, 0.5).
  EXPECT_NE(Physics2D::OverlapBox({0.8f, 0.8f}, {1, 1}, 45), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({0.9f, 0.9f}, {1, 1}, 45), nullptr);  // edge along x + y = 1.09: just clear
  // A long thin box turned to lie along the diagonal reaches the target from far away.
  EXPECT_NE(Physics2D::OverlapBox({2, 2}, {5.0f, 0.1f}, 45), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({2, 2}, {5.0f, 0.1f}, -45), nullptr);

  // A turned collider: a 2 x 0.2 bar along the diagonal.
  GameObject* bar = Box("bar", {10, 0}, {2, 0.2f}, false);
  bar->transform()->SetRotation(Quaternion::Euler(0, 0, 45));
  EXPECT_NE(Physics2D::OverlapBox({10.6f, 0.6f}, {0.1f, 0.1f}, 0), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({10.6f, -0.6f}, {0.1f, 0.1f}, 0), nullptr);  // inside its bounds, off the bar
}

TEST_F(Physics2DTest, OverlapCircleIsExact) {
  Box("box", {0, 0}, {2, 2}, false);  // spans -1..1
  Ball("ball", {10, 0}, 1, false);
  EXPECT_NE(Physics2D::OverlapCircle({1.5f, 0}, 0.5f), nullptr);   // touches the edge
  EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 0.49f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({1.3f, 1.3f}, 0.4f), nullptr);  // bounding boxes overlap; the corner is 0.42 away
  EXPECT_NE(Physics2D::OverlapCircle({1.3f, 1.3f}, 0.43f), nullptr);
  EXPECT_NE(Physics2D::OverlapCircle({12, 0}, 1), nullptr);  // circle on circle, touching
  EXPECT_EQ(Physics2D::OverlapCircle({12.01f, 0}, 1), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({10.75f, 0.75f}, 0.05f), nullptr);  // inside the ball's bounds, outside the ball
}

TEST_F(Physics2DTest, PointQueryIsExactAgainstAConcavePolygon) {
  GameObject* g = GameObject::Create("ell");
  auto* poly = g->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  ASSERT_EQ(poly->shapeCount(), 2);
  struct Case {
    Vector2 p;
    bool inside;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, true},  {{1.5f, 0.5f}, true}, {{0.5f, 1.5f}, true},
      {{1.5f, 1.5f}, false},  // the notch: inside the bounding box, outside the outline
      {{1.5f, 1.0f}, true},   // on the notch's floor
      {{1.0f, 1.5f}, true},   // on the notch's wall
      {{1.01f, 1.01f}, false}, {{2.0f, 0.0f}, true}, {{-0.01f, 1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Physics2D::OverlapPoint(c.p) == poly, c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(poly->OverlapPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
  }
  // One result per collider, however many of its pieces hold the point.
  EXPECT_EQ(Physics2D::OverlapPointAll({1, 0.5f}).size(), 1u);
}

TEST_F(Physics2DTest, ResultsComeInCreationOrderAndTheBufferLimitHolds) {
  // Made right to left so that neither position nor broadphase order matches creation order.
  for (int i = 0; i < 5; ++i)
    Box(std::string("c").append(std::to_string(i)), {4.0f - static_cast<float>(i) * 0.5f, 0}, {5, 1}, false);
  const std::vector<std::string> all{"c0", "c1", "c2", "c3", "c4"};
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({2, 0}, {0.2f, 0.2f}, 0)), all);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({2, 0})), all);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({2, 0}, 0.1f)), all);
  EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {0.2f, 0.2f}, 0)->gameObject()->name(), "c0");

  std::array<Collider2D*, 3> buffer{};
  int n = Physics2D::OverlapBoxNonAlloc({2, 0}, {0.2f, 0.2f}, 0, buffer);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(Names({buffer.begin(), buffer.end()}), (std::vector<std::string>{"c0", "c1", "c2"}));
  std::array<Collider2D*, 8> big{};
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({2, 0}, big), 5);
  EXPECT_EQ(big[5], nullptr);  // nothing written past the results
  EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({2, 0}, 0.1f, std::span<Collider2D*>(big.data(), 2)), 2);
  EXPECT_EQ(Physics2D::OverlapPointNonAlloc({2, 0}, std::span<Collider2D*>()), 0);

  // Moving things about does not change the order.
  World::Instance().Find("c0")->transform()->SetPosition({0.5f, 0});
  World::Instance().Find("c3")->transform()->SetPosition({3.5f, 0});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({2, 0})), all);
}

TEST_F(Physics2DTest, QueriesFilterByLayerMaskTriggersAndEnabledState) {
  GameObject* a = Box("a", {0, 0}, {1, 1}, false, RigidbodyType2D::Static, kA);
  GameObject* b = Box("b", {0, 0}, {1, 1}, false, RigidbodyType2D::Static, kB);
  GameObject* t = Box("t", {0, 0}, {1, 1}, false, RigidbodyType2D::Static, kC);
  t->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, 1u << kB)), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"a", "b", "t"}));
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0)), (std::vector<std::string>{"a", "b"}));
  Physics2D::SetQueriesHitTriggers(true);
  a->GetComponent<BoxCollider2D>()->SetEnabled(false);
  b->SetActive(false);
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.2f)), (std::vector<std::string>{"t"}));
}

TEST_F(Physics2DTest, QueriesSeeTransformChangesMadeSinceTheLastStep) {
  GameObject* box = Box("box", {0, 0}, {1, 1}, true, RigidbodyType2D::Kinematic);
  Step();
  box->transform()->SetPosition({5, 5});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), box->GetComponent<Collider2D>());
}

// ---------------------------------------------------------------------------------------------------------------
// Determinism

// Boards of several shapes on three layers, pinned, swinging and knocking into each other and a floor.
void BuildSwingScene() {
  Physics2D::IgnoreLayerCollision(8, 9);
  Physics2D::IgnoreLayerCollision(9, 10);
  GameObject* floor = GameObject::Create("floor");
  floor->transform()->SetPosition({0, -6});
  floor->AddComponent<BoxCollider2D>()->SetSize({30, 1});
  for (int i = 0; i < 12; ++i) {
    GameObject* g = GameObject::Create(std::string("board").append(std::to_string(i)));
    g->SetLayer(8 + i % 3);
    g->transform()->SetPosition({static_cast<float>(i % 4) * 1.5f - 2.0f, static_cast<float>(i / 4) * 1.5f});
    g->transform()->SetRotation(Quaternion::Euler(0, 0, static_cast<float>(i) * 17.0f));
    if (i % 3 == 0) {
      g->AddComponent<PolygonCollider2D>()->SetPoints({{-1, -0.3f}, {1, -0.3f}, {1, 0.6f}, {0.6f, 0.6f},
                                                      {0.6f, 0}, {-0.6f, 0}, {-0.6f, 0.6f}, {-1, 0.6f}});
    } else if (i % 3 == 1) {
      g->AddComponent<BoxCollider2D>()->SetSize({2.2f, 0.4f});
    } else {
      g->AddComponent<CircleCollider2D>()->SetRadius(0.45f);
    }
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetMass(1.0f + static_cast<float>(i) * 0.1f);
    rb->SetAngularVelocity(static_cast<float>(i) * 10.0f);
    if (i % 4 != 3) {  // every fourth board falls free
      auto* hinge = g->AddComponent<HingeJoint2D>();
      hinge->SetAnchor({i % 2 == 0 ? -0.8f : 0.8f, 0.1f});
    }
  }
}

std::vector<float> Poses() {
  std::vector<float> out;
  for (Rigidbody2D* rb : World::Instance().FindObjectsOfType<Rigidbody2D>()) {
    Vector3 p = rb->transform()->position();
    out.push_back(p.x);
    out.push_back(p.y);
    out.push_back(rb->rotation());
    out.push_back(rb->velocity().x);
    out.push_back(rb->angularVelocity());
  }
  return out;
}

TEST_F(Physics2DTest, TwoRunsOfTheSameSceneGiveBitIdenticalPoses) {
  std::vector<float> runs[2];
  for (auto& run : runs) {
    World::Instance().Clear();
    Physics2D::Reset();
    Loop::ResetClock();
    BuildSwingScene();
    Step(1000);
    run = Poses();
  }
  ASSERT_EQ(runs[0].size(), 60u);
  ASSERT_EQ(runs[0].size(), runs[1].size());
  EXPECT_EQ(std::memcmp(runs[0].data(), runs[1].data(), runs[0].size() * sizeof(float)), 0);
  // The scene really moved: the free boards left their start far behind.
  EXPECT_LT(runs[0][3 * 5 + 1], -4.0f);
}

}  // namespace
}  // namespace engine::testing_physics
