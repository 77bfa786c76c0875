// Transform maths: world and local pose, re-parenting, rotations and Euler angles.

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "tests/engine/core/engine_test.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// The bound is absolute and serves for units and degrees alike; the checks that compare whole
// rotations with Quaternion::Angle use wider limits of their own.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, kTol) << what;
  EXPECT_NEAR(a.y, b.y, kTol) << what;
  EXPECT_NEAR(a.z, b.z, kTol) << what;
}

class Transforms : public enginetest::EngineTest {};

TEST_F(Transforms, ChildWorldPoseFollowsParent) {
  Transform* p = GameObject::Create("p")->transform();
  p->SetPosition({1, 2, 0});
  p->SetEulerAngles({0, 0, 90});
  p->SetLocalScale({2, 2, 2});
  Transform* c = GameObject::Create("c", p)->transform();
  c->SetLocalPosition({1, 0, 0});
  // Scale is applied first, then rotation, then translation: (1,0,0) doubles to (2,0,0), the
  // quarter turn makes it (0,2,0), and the parent's (1,2,0) brings it to (1,4,0).
  ExpectNear(c->position(), {1, 4, 0});
  EXPECT_NEAR(c->rotation().ZAngle(), 90, kTol);
  ExpectNear(c->lossyScale(), {2, 2, 2});

  ExpectNear(p->InverseTransformPoint(c->position()), {1, 0, 0});
  ExpectNear(p->TransformPoint({0, 1, 0}), {-1, 2, 0});

  p->SetPosition({0, 0, 0});  // moving the parent moves the child
  ExpectNear(c->position(), {0, 2, 0});

  c->SetPosition({3, 3, 0});  // a world position is stored as the matching local one
  // With the parent now at the origin, turning (3,3,0) by -90 gives (3,-3,0), and dividing by the
  // scale of 2 gives (1.5,-1.5,0).
  ExpectNear(c->localPosition(), {1.5f, -1.5f, 0});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
  Transform* p = GameObject::Create("p")->transform();
  p->SetPosition({1, 1, 0});
  p->SetEulerAngles({0, 0, 90});
  p->SetLocalScale({2, 2, 1});
  Transform* c = GameObject::Create("c")->transform();
  c->SetPosition({5, 5, 0});
  c->SetEulerAngles({0, 0, 30});

  c->SetParent(p, true);
  ExpectNear(c->position(), {5, 5, 0});
  EXPECT_NEAR(c->rotation().ZAngle(), 30, kTol);
  ExpectNear(c->lossyScale(), {1, 1, 1});
  // The offset from the parent is (4,4,0); turned by -90 it is (4,-4,0), and halved it is
  // (2,-2,0). The local angle is 30 - 90 = -60, read back as 300.
  ExpectNear(c->localPosition(), {2, -2, 0});
  EXPECT_NEAR(c->localEulerAngles().z, 300, kTol);

  // Detaching with the world pose kept makes (5,5,0) the local position too, which is the value
  // the next SetParent carries under p.
  c->SetParent(nullptr, true);
  ExpectNear(c->position(), {5, 5, 0});

  c->SetParent(p, false);  // local values kept, world pose changes
  ExpectNear(c->localPosition(), {5, 5, 0});
  // (5,5,0) doubles to (10,10,0), turns to (-10,10,0) and is then shifted by the parent's (1,1,0).
  ExpectNear(c->position(), {1 - 10, 1 + 10, 0});

  p->SetParent(c);  // would make a cycle: refused
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_EQ(c->parent(), p);
}

TEST_F(Transforms, RotateAboutAnAxisAppliesAfterTheCurrentRotation) {
  Transform* t = GameObject::Create("t")->transform();
  t->SetEulerAngles({0, 0, 90});
  t->Rotate(Vector3{0, 0, 1}, 30);
  EXPECT_NEAR(t->rotation().ZAngle(), 120, kTol);

  // Self space: turning about x after a quarter turn about y. Applied before it (world space) the up
  // vector would end on +z instead of +x.
  t->SetRotation(Quaternion::Euler(0, 90, 0));
  t->Rotate(Vector3{1, 0, 0}, 90);
  ExpectNear(t->up(), {1, 0, 0});

  t->SetRotation(Quaternion::Identity());
  t->Rotate(Vector3{0, 0, 45});
  t->Rotate(Vector3{0, 0, 45});
  EXPECT_NEAR(t->rotation().ZAngle(), 90, kTol);

  t->SetPosition({2, 0, 0});
  // Position and orientation both turn about the pivot: the 90 degrees already there become 180,
  // so right points along -x.
  t->RotateAround({0, 0, 0}, {0, 0, 1}, 90);
  ExpectNear(t->position(), {0, 2, 0});
  ExpectNear(t->right(), {-1, 0, 0});
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenY) {
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0}, "z");
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3{0, 1, 0}, {0, 0, 1}, "x");
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1}, {1, 0, 0}, "y");
  // X first takes (0,1,0) to (0,0,1), and y then takes that to (1,0,0). In the other order y would
  // leave the vector alone and the result would be (0,0,1).
  ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3{0, 1, 0}, {1, 0, 0}, "x before y");
}

TEST_F(Transforms, EulerRoundTrip) {
  struct Case {
    Vector3 in;
    Vector3 out;  // as read back, each in [0, 360)
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},          {{10, 20, 30}, {10, 20, 30}},     {{0, 0, 270}, {0, 0, 270}},
      {{0, 0, -90}, {0, 0, 270}},      {{45, 0, 0}, {45, 0, 0}},         {{-30, 0, 0}, {330, 0, 0}},
      {{0, 180, 0}, {0, 180, 0}},      {{80, 300, 10}, {80, 300, 10}},   {{0, 0, 720 + 15}, {0, 0, 15}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    ExpectNear(e, c.out, "euler read back");
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), Quaternion::Euler(c.in)), 0.01f);
  }
  // At x = 90 (gimbal lock) the angles are not unique, but the rotation is.
  Quaternion locked = Quaternion::Euler(90, 40, 25);
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(locked.EulerAngles()), locked), 0.05f);
}

TEST_F(Transforms, VersionGrowsWithEveryWorldChange) {
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  // Read after parenting, so that only the parent's move lies between the two readings.
  uint64_t v = c->version();
  p->SetPosition({1, 0, 0});
  EXPECT_GT(c->version(), v) << "a parent's move is the child's move too";
}

}  // namespace
