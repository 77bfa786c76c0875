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

// PhysicsWorld: syncing transforms into Box2D, the step, and writing the poses back.

namespace engine::physics_detail {

void PhysicsWorld::Sync() {
  if (m_world->IsLocked()) return;
  // Nothing moved and no component told us of a change since the last sync: a run of queries costs nothing.
  const uint64_t clock = Transform::VersionClock();
  const bool listenersAdded = GameObject::triggerListenerEpoch() != m_listenerEpoch;
  if (!m_syncNeeded && !listenersAdded && clock == m_syncedClock) return;
  if (m_attachAllDirty) {
    m_attachAllDirty = false;
    for (Collider2D* c : m_colliders) c->m_record->attachDirty = true;
  }
  for (Rigidbody2D* rb : m_bodies) SyncBody(rb);
  // A collider on its body's own object moves with the body and is rescaled through it (SyncBody); unless it was
  // marked dirty or a material changed, there is nothing to look at.
  const bool materialsChanged = m_materialsDirty;
  m_materialsDirty = false;
  for (Collider2D* c : m_colliders) {
    const ColliderRecord& r = *c->m_record;
    if (!materialsChanged && !r.attachDirty && !r.shapesDirty && r.rigidbody && r.chain.empty()) continue;
    SyncCollider(c);
  }
  if (m_anyMassDirty) {
    m_anyMassDirty = false;
    for (Rigidbody2D* rb : m_bodies)
      if (rb->m_record->massDirty) ApplyMass(rb);
  }
  if (listenersAdded) RefreshTriggerListeners();
  // Joints only need a look after something that can move or break them: see every place that sets the flag.
  if (m_jointsDirty) {
    m_jointsDirty = false;
    for (HingeJoint2D* j : m_joints) SyncJoint(j);
  }
  m_syncNeeded = false;
  m_syncedClock = Transform::VersionClock();
}

void PhysicsWorld::Simulate(float dt) {
  if (m_inStep) {
    Log::Error("Physics2D::Simulate: called while a step or its callbacks run; ignored");
    return;
  }
  if (!(dt > 0) || !std::isfinite(dt)) return;
  ScopedFlag stepping(m_inStep);
  Sync();
  FlushPoke();
  m_world->Step(dt, m_velocityIterations, m_positionIterations);
  ++m_steps;
  WriteBack();
  AgeLimbo();
  Deliver();
}

void PhysicsWorld::Reset() {
  m_gravity = {0, -9.81f};
  for (auto& m : m_collide) m = 0xFFFFFFFFu;
  m_hitTriggers = true;
  m_autoSimulation = true;
  m_velocityIterations = 8;
  m_positionIterations = 3;
  m_steps = 0;
  Rebuild();
}

void PhysicsWorld::Rebuild() {
  m_syncNeeded = true;
  m_pokePending = false;
  m_events.clear();
  m_pairs.clear();
  m_limbo.clear();
  for (Rigidbody2D* rb : m_bodies) {
    BodyRecord& r = *rb->m_record;
    if (r.body && r.body->GetType() != b2_staticBody) {
      rb->m_velocity = V(r.body->GetLinearVelocity());
      rb->m_angularVelocity = r.body->GetAngularVelocity() * kRad2Deg;
    }
    r.body = nullptr;
    r.colliders.clear();
  }
  for (Collider2D* c : m_colliders) {
    ColliderRecord& r = *c->m_record;
    r.body = r.ownStatic = nullptr;
    r.rigidbody = nullptr;
    r.fixtures.clear();
    r.chain.clear();
    r.attachDirty = r.shapesDirty = true;
  }
  for (HingeJoint2D* j : m_joints) {
    j->m_record->joint = nullptr;
    j->m_record->dirty = true;
  }
  m_jointsDirty = true;
  m_materialsDirty = true;
  m_anyMassDirty = true;
  m_world.reset();
  m_suppressExits = 0;
  CreateWorld();
  for (Rigidbody2D* rb : m_bodies) CreateBody(rb);
  m_attachAllDirty = true;
}

}  // namespace engine::physics_detail
