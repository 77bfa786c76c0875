#include "engine/physics/rigidbody_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing_physics {
namespace {

class Rigidbody2DTest : public PhysicsFixture {
 protected:
  static float ZOf(GameObject* g) { return g->transform()->rotation().ZAngle(); }
};

TEST_F(Rigidbody2DTest, StepWritesWorldPosesBackToTheTransform) {
  GameObject* box = Box("box", {0, 10}, {1, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetAngularVelocity(90);
  Step(50);  // one second
  // Semi-implicit Euler: the n-th step falls n * g * dt^2, so 1275 of those after 50 steps.
  EXPECT_NEAR(Pos(box).y, 10 - 9.81f * 0.0004f * 1275, 0.005f);
  EXPECT_EQ(Pos(box), rb->position());
  EXPECT_NEAR(ZOf(box), 87.7f, 0.5f);  // 90 degrees/s, slowed a little by the default angular drag of 0.05/s
  EXPECT_NEAR(rb->rotation(), ZOf(box), 1e-3f);
}

TEST_F(Rigidbody2DTest, MovingTheTransformOrItsParentMovesTheBody) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* box = Box("box", {1, 0}, {1, 1});
  box->transform()->SetParent(parent->transform());
  auto* rb = box->GetComponent<Rigidbody2D>();
  Physics2D::SetGravity({0, 0});
  rb->SetVelocity({0, 1});

  box->transform()->SetPosition({3, 0});
  Step();
  EXPECT_NEAR(rb->position().x, 3, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 1, 1e-5f);  // a teleport keeps the velocity

  parent->transform()->SetPositionAndRotation({0, 5, 0}, Quaternion::Euler(0, 0, 90));
  Step();
  // The box sat at world (3, 0.02): local (3, 0.02) under the parent, now turned by 90 degrees about (0, 5).
  EXPECT_NEAR(rb->position().x, -0.02f, 0.03f);
  EXPECT_NEAR(rb->position().y, 8.0f, 0.03f);
  EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(box->transform()->position())), box->GetComponent<Collider2D>());
}

TEST_F(Rigidbody2DTest, ReparentingKeepsTheWorldPoseAndTheMotion) {
  GameObject* box = Box("box", {2, 10}, {1, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetAngularVelocity(45);
  Step(20);
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetPositionAndRotation({-4, 3, 0}, Quaternion::Euler(0, 0, 30));
  Vector2 pos = Pos(box);
  float angle = ZOf(box);
  Vector2 vel = rb->velocity();

  box->transform()->SetParent(holder->transform());
  EXPECT_LT(Vector2::Distance(Pos(box), pos), 1e-5f);
  EXPECT_NEAR(ZOf(box), angle, 1e-3f);
  EXPECT_LT(Vector2::Distance(rb->position(), pos), 1e-5f);
  Step();
  // The motion goes on as if nothing happened: one more step of fall and turn.
  EXPECT_NEAR(Pos(box).y, pos.y + (vel.y - 9.81f * 0.02f) * 0.02f, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, vel.y - 9.81f * 0.02f, 1e-3f);
  EXPECT_NEAR(ZOf(box), angle + rb->angularVelocity() * 0.02f, 0.05f);

  // And back out to the root.
  pos = Pos(box);
  angle = ZOf(box);
  box->transform()->SetParent(nullptr);
  EXPECT_LT(Vector2::Distance(Pos(box), pos), 1e-5f);
  EXPECT_NEAR(ZOf(box), angle, 1e-3f);
  Step();
  EXPECT_LT(Pos(box).y, pos.y);
}

TEST_F(Rigidbody2DTest, KinematicAndDynamicSwitchKeepsThePose) {
  GameObject* board = Box("board", {0, 0}, {2, 0.4f});
  auto* rb = board->GetComponent<Rigidbody2D>();
  auto* hinge = board->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({-1, 0});
  Step(20);  // swinging down
  Vector2 pos = Pos(board);
  float angle = rb->rotation();
  ASSERT_LT(pos.y, -0.2f);

  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
  EXPECT_EQ(rb->position(), pos);
  EXPECT_EQ(rb->rotation(), angle);
  Step(30);
  EXPECT_EQ(Pos(board), pos);  // kinematic: gravity and the joint leave it be
  EXPECT_EQ(rb->rotation(), angle);

  rb->SetIsKinematic(false);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(Pos(board), pos);
  Step();
  EXPECT_LT(Vector2::Distance(Pos(board), pos), 0.01f);  // picks up from rest where it was
  EXPECT_LT(Vector2::Distance(hinge->worldAnchor(), {-1, 0}), 0.01f);
  Step(300);
  EXPECT_LT(Vector2::Distance(hinge->worldAnchor(), {-1, 0}), 0.01f);
  EXPECT_LT(Pos(board).y, pos.y);  // swinging on from its pin
}

TEST_F(Rigidbody2DTest, StaticBodiesDoNotMove) {
  GameObject* box = Box("box", {0, 0}, {1, 1}, true, RigidbodyType2D::Static);
  Step(20);
  EXPECT_EQ(Pos(box), Vector2(0, 0));
  box->transform()->SetPosition({1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), box->GetComponent<Collider2D>());
}

TEST_F(Rigidbody2DTest, ForcesImpulsesAndMass) {
  Physics2D::SetGravity({0, 0});
  GameObject* a = Box("a", {0, 0}, {1, 1});
  GameObject* b = Box("b", {0, 5}, {1, 1});
  auto* ra = a->GetComponent<Rigidbody2D>();
  auto* rbb = b->GetComponent<Rigidbody2D>();
  ra->SetMass(2);
  EXPECT_EQ(ra->mass(), 2);
  for (int i = 0; i < 50; ++i) {
    ra->AddForce({4, 0});  // a = F / m = 2 for one second
    Step();
  }
  EXPECT_NEAR(ra->velocity().x, 2.0f, 1e-4f);
  rbb->SetMass(0.5f);
  rbb->AddForce({1, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rbb->velocity().x, 2.0f, 1e-5f);
  rbb->AddTorque(1, ForceMode2D::Impulse);
  EXPECT_GT(rbb->angularVelocity(), 0);
  // The mass setting wins over the shape's area; auto mass reads area times density.
  EXPECT_NEAR(rbb->inertia(), 0.5f * (1 + 1) / 12.0f, 1e-4f);
  rbb->SetUseAutoMass(true);
  b->GetComponent<Collider2D>()->SetDensity(3);
  EXPECT_NEAR(rbb->mass(), 3.0f, 1e-4f);
  EXPECT_LT(Vector2::Distance(rbb->worldCenterOfMass(), Pos(b)), 1e-5f);
}

TEST_F(Rigidbody2DTest, DragSlowsAndGravityScaleScales) {
  GameObject* a = Box("a", {0, 0}, {1, 1});
  GameObject* b = Box("b", {5, 0}, {1, 1});
  auto* ra = a->GetComponent<Rigidbody2D>();
  auto* rb = b->GetComponent<Rigidbody2D>();
  ra->SetGravityScale(0);
  ra->SetDrag(1);
  ra->SetVelocity({10, 0});
  rb->SetGravityScale(2);
  rb->SetAngularDrag(5);
  rb->SetAngularVelocity(100);
  Step(50);
  EXPECT_NEAR(ra->velocity().x, 10 * std::pow(1 / (1 + 0.02f), 50), 0.05f);  // Box2D's damping per step
  EXPECT_EQ(Pos(a).y, 0);
  EXPECT_NEAR(rb->velocity().y, -2 * 9.81f, 0.01f);
  EXPECT_LT(rb->angularVelocity(), 100 * 0.01f);
}

TEST_F(Rigidbody2DTest, DisabledBodyLeavesItsCollidersStaticAndComesBackWithItsVelocity) {
  GameObject* box = Box("box", {0, 0}, {1, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  Physics2D::SetGravity({0, 0});
  rb->SetVelocity({1, 0});
  rb->SetEnabled(false);
  EXPECT_EQ(box->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
  Step(10);
  EXPECT_EQ(Pos(box), Vector2(0, 0));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box->GetComponent<Collider2D>());
  rb->SetEnabled(true);
  EXPECT_EQ(box->GetComponent<Collider2D>()->attachedRigidbody(), rb);
  Step(50);
  EXPECT_NEAR(Pos(box).x, 1.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, AbsurdTransformsAreRefusedAndTheWorldGoesOn) {
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level >= LogLevel::Warning) errors.emplace_back(line);
  });
  Box("floor", {0, -1}, {20, 2}, false);
  GameObject* far = Box("far", {3e38f, 1}, {1, 1});
  GameObject* box = Box("box", {0, 2}, {1, 1});
  GameObject* huge = Box("huge", {5, 2}, {1, 1});
  huge->transform()->SetLocalScale({1e30f, 1, 1});
  Step(50);
  EXPECT_NEAR(Pos(box).y, 0.5f, 0.02f);  // everything else simulates normally
  EXPECT_EQ(huge->GetComponent<Collider2D>()->shapeCount(), 0);
  EXPECT_TRUE(std::isfinite(Pos(far).x) && std::isfinite(Pos(far).y));
  box->transform()->SetPosition({0, 1e30f});
  Step();
  EXPECT_LT(std::fabs(box->GetComponent<Rigidbody2D>()->position().y), 10.0f);  // the body stayed where it was
  Box("nan", {NAN, 0}, {1, 1}, false);
  box->transform()->SetPosition({0, 0.5f});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), box->GetComponent<Collider2D>());
  Step(5);
  Log::SetSink({});
  EXPECT_GE(errors.size(), 4u);
}

TEST_F(Rigidbody2DTest, AShapeTooSmallToWeighAnythingIsLeftOut) {
  // A circle far thinner than its distance from the body's origin has an inertia lost to rounding; alone on the
  // body (the box destroyed) Box2D would abort on it.
  GameObject* box = Box("board", {0, 0}, {2, 1});
  auto* tiny = box->AddComponent<CircleCollider2D>();
  tiny->SetRadius(1e-5f);
  tiny->SetOffset({0.9f, 0});
  Step();
  GameObject::Destroy(box->GetComponent<BoxCollider2D>());
  Step(3);
  auto* rb = box->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(std::isfinite(rb->position().y));
}

TEST_F(Rigidbody2DTest, AStepThatLeavesABodyNonFiniteIsUndone) {
  Physics2D::SetGravity({0, 0});
  GameObject* box = Box("box", {0, 0}, {1, 1});
  auto* rb = box->GetComponent<Rigidbody2D>();
  Step();
  // Two huge impulses add up to an infinite velocity, which the solver turns into NaN.
  rb->AddForce({3e38f, 3e38f}, ForceMode2D::Impulse);
  rb->AddForce({3e38f, 3e38f}, ForceMode2D::Impulse);
  Step(2);
  EXPECT_TRUE(std::isfinite(rb->velocity().x) && std::isfinite(rb->velocity().y));
  EXPECT_TRUE(std::isfinite(Pos(box).x) && std::isfinite(Pos(box).y));
  // A body carried into a new world with such a velocity starts at rest there.
  rb->AddForce({3e38f, 3e38f}, ForceMode2D::Impulse);
  rb->AddForce({3e38f, 3e38f}, ForceMode2D::Impulse);
  Physics2D::Rebuild();
  Step();
  EXPECT_TRUE(std::isfinite(rb->velocity().x) && std::isfinite(rb->velocity().y));
}

}  // namespace
}  // namespace engine::testing_physics
