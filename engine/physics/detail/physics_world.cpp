#include "engine/physics/detail/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/detail/physics_world_helpers.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::physics_detail {

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: components may outlive static destruction order at exit.
  static PhysicsWorld* w = new PhysicsWorld();
  return *w;
}

PhysicsWorld::PhysicsWorld() {
  for (auto& m : m_collide) m = 0xFFFFFFFFu;
  CreateWorld();
  m_hook = Loop::AddHook(FramePhase::FixedStep, 0, [] {
    PhysicsWorld& w = Get();
    if (w.m_autoSimulation) w.Simulate(Time::fixedDeltaTime);
  });
}

void PhysicsWorld::CreateWorld() {
  m_world = std::make_unique<b2World>(B(m_gravity));
  m_world->SetContactListener(this);
  m_world->SetContactFilter(this);
  m_world->SetDestructionListener(this);
  b2BodyDef d;
  d.type = b2_staticBody;
  m_ground = m_world->CreateBody(&d);
}

void PhysicsWorld::SetGravity(Vector2 g) {
  if (!Finite(g)) {
    Log::Error("Physics2D: gravity must be finite; unchanged");
    return;
  }
  m_gravity = g;
  m_world->SetGravity(B(g));
  // Sleeping bodies would otherwise ignore the new gravity until something touches them.
  for (b2Body* b = m_world->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Physics2D::IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  uint32_t before = m_collide[a];
  if (ignore) {
    m_collide[a] &= ~(1u << b);
    m_collide[b] &= ~(1u << a);
  } else {
    m_collide[a] |= 1u << b;
    m_collide[b] |= 1u << a;
  }
  if (before != m_collide[a]) RefilterLayers(a, b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return ((m_collide[a] >> b) & 1u) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
  if (layer < 0 || layer > 31) return 0;
  return m_collide[layer];
}

void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (layer < 0 || layer > 31) {
    Log::Error("Physics2D::SetLayerCollisionMask: layer must be 0..31, got " + std::to_string(layer));
    return;
  }
  for (int i = 0; i < 32; ++i) IgnoreLayerCollision(layer, i, ((mask >> i) & 1u) == 0);
}

void PhysicsWorld::SetIterations(int v, int p) {
  m_velocityIterations = std::max(1, v);
  m_positionIterations = std::max(1, p);
}

void PhysicsWorld::RefilterLayers(int a, int b) {
  for (Collider2D* c : m_colliders) {
    ColliderRecord& r = *c->m_record;
    if (r.layer != a && r.layer != b) continue;
    for (b2Fixture* f : r.fixtures) f->Refilter();
    if (r.body && r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
  }
  PokeNewContacts();
}

// Box2D only looks for new pairs at the start of a step when a fixture was created since the last one; proxies we
// merely touched (refilter, type change) would wait a whole extra step. Creating and dropping a tiny fixture on the
// ground body raises that flag so a pair that may collide again meets at the very next step. Done once, just before
// the step: each drop scans Box2D's whole move buffer, which a level build fills with hundreds of proxies.
void PhysicsWorld::PokeNewContacts() { m_pokePending = true; }

void PhysicsWorld::FlushPoke() {
  if (!m_pokePending || m_world->IsLocked()) return;
  m_pokePending = false;
  b2CircleShape s;
  s.m_radius = 0.001f;
  b2FixtureDef fd;
  fd.shape = &s;
  fd.isSensor = true;
  fd.density = 0;
  b2Fixture* f = m_ground->CreateFixture(&fd);
  m_ground->DestroyFixture(f);
}

int PhysicsWorld::shapeCount() const {
  int n = 0;
  for (const Collider2D* c : m_colliders) n += static_cast<int>(c->m_record->fixtures.size());
  return n;
}

}  // namespace engine::physics_detail
