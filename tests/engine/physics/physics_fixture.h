#pragma once
// PhysicsFixture: a clean world, physics and clock for every physics test, with small scene builders.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/test_support.h"

namespace engine::testing_physics {

class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetEngine(); }
  void TearDown() override {
    World::Instance().Clear();
    Physics2D::Reset();
  }

  /// Runs whole frames of the core loop (1/60 s each) until `n` more fixed 0.02 s physics steps have been taken.
  static void Step(int n = 1) {
    const uint64_t target = Physics2D::stepCount() + static_cast<uint64_t>(n);
    // Three frames hold two steps; the guard only stops a broken loop from spinning forever.
    for (int guard = 0; Physics2D::stepCount() < target && guard < 2 * n + 4; ++guard) Loop::RunFrame();
    ASSERT_EQ(Physics2D::stepCount(), target) << "the loop did not step physics";
  }

  /// Object at a world position with a box collider; a Rigidbody2D of `type` unless `withBody` is false.
  static GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, bool withBody = true,
                         RigidbodyType2D type = RigidbodyType2D::Dynamic, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(pos);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    if (withBody) g->AddComponent<Rigidbody2D>()->SetBodyType(type);
    return g;
  }

  static GameObject* Ball(const std::string& name, Vector2 pos, float radius, bool withBody = true, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->SetLayer(layer);
    g->transform()->SetPosition(pos);
    g->AddComponent<CircleCollider2D>()->SetRadius(radius);
    if (withBody) g->AddComponent<Rigidbody2D>();
    return g;
  }

  static Vector2 Pos(GameObject* g) { return Vector2(g->transform()->position()); }
};

/// Records every physics callback its object hears.
class ContactRecorder : public Component {
 public:
  struct Entry {
    std::string kind;
    std::string other;
    Collision2D collision;
  };
  std::vector<Entry> log;
  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : log) n += e.kind == kind;
    return n;
  }
  void OnCollisionEnter2D(const Collision2D& c) override { log.push_back({"collision_enter", Name(c.collider), c}); }
  void OnCollisionExit2D(const Collision2D& c) override { log.push_back({"collision_exit", Name(c.collider), c}); }
  void OnTriggerEnter2D(Collider2D* o) override { log.push_back({"trigger_enter", Name(o), {}}); }
  void OnTriggerExit2D(Collider2D* o) override { log.push_back({"trigger_exit", Name(o), {}}); }

 private:
  static std::string Name(const Collider2D* c) { return c && c->gameObject() ? c->gameObject()->name() : "?"; }
};

}  // namespace engine::testing_physics
