/*
 * Keeps a Box2D body for each registered Rigidbody2D and carries poses both ways between it and
 * the Transform. CreateBody makes the body from the component's settings, SyncBody brings
 * transform edits into Box2D, and WriteBack copies simulated poses out again. The two directions
 * share BodyRecord: seenVersion tells an outside edit from our own write, and writtenPos with
 * writtenAngle hold the last good pose. massDirty and m_anyMassDirty mark mass work left for
 * ApplyMass. Colliders are only let go here; ResolveAttachment finds them a new owner.
 */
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

// PhysicsWorld: registering bodies, their Box2D bodies, poses and mass.

namespace engine::physics_detail {

void PhysicsWorld::RegisterBody(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (r.registered) return;
  r.registered = true;
  r.transform = rb->transform();
  m_bodies.push_back(rb);
  CreateBody(rb);
  // Colliders on or below this object may now belong to it, so they look up their owner again.
  // This comes after CreateBody because ResolveAttachment passes over a Rigidbody2D that has no
  // body yet.
  HierarchyChanged();
}

void PhysicsWorld::UnregisterBody(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (!r.registered) return;
  // Cleared first so that ResolveAttachment skips this component; its colliders then go to the
  // next body up the hierarchy or become static.
  r.registered = false;
  std::erase(m_bodies, rb);
  DestroyBody(rb);
  HierarchyChanged();
}

void PhysicsWorld::CreateBody(Rigidbody2D* rb) {
  BodyRecord& r = *rb->m_record;
  if (r.body) return;
  Transform* t = rb->transform();
  Vector3 p = t->position();
  float a = t->rotation().ZAngle() * kDeg2Rad;
  b2BodyDef d;
  d.type = ToB2(rb->m_type);
  d.position = {p.x, p.y};
  d.angle = a;
  if (!Usable(d.position, d.angle)) {
    Log::Error("Rigidbody2D on " + NameOf(rb) + ": transform is not usable (" + std::to_string(p.x) + ", " +
               std::to_string(p.y) + "); body placed at the origin");
    d.position.SetZero();
    d.angle = a = 0;
  }
  if (rb->m_type != RigidbodyType2D::Static) {
    if (!Finite(rb->m_velocity) || !std::isfinite(rb->m_angularVelocity)) {
      // Box2D asserts on a non-finite velocity; a body carrying one (kept from an earlier world) starts at rest.
      Log::Error("Rigidbody2D on " + NameOf(rb) + ": velocity is not finite; body starts at rest");
      rb->m_velocity = {0, 0};
      rb->m_angularVelocity = 0;
    }
    d.linearVelocity = B(rb->m_velocity);
    d.angularVelocity = rb->m_angularVelocity * kDeg2Rad;
  }
  d.linearDamping = rb->m_drag;
  d.angularDamping = rb->m_angularDrag;
  d.gravityScale = rb->m_gravityScale;
  d.fixedRotation = rb->m_freezeRotation;
  d.enabled = rb->m_simulated;
  d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  r.body = m_world->CreateBody(&d);
  // Taking the version as seen stops SyncBody from treating this pose as a teleport. After a
  // fallback to the origin, the body therefore stays there until the transform changes again.
  r.seenVersion = t->version();
  r.seenScale = Vector2(t->lossyScale());
  r.writtenPos = d.position;
  r.writtenAngle = a;
  r.massDirty = true;
  m_anyMassDirty = true;
}

void PhysicsWorld::DestroyBody(Rigidbody2D* rb) {
  BodyRecord& r = *rb->m_record;
  if (!r.body) return;
  // Box2D's velocities die with the body, so they are saved on the component, where CreateBody
  // picks them up if the body is made again.
  rb->m_velocity = V(r.body->GetLinearVelocity());
  rb->m_angularVelocity = r.body->GetAngularVelocity() * kRad2Deg;
  {
    // The colliders move to another body or become static: a contact that goes on is not an exit.
    ScopedCount quiet(m_suppressExits);
    for (Collider2D* c : r.colliders) {
      ColliderRecord& cr = *c->m_record;
      // Destroying the body would free its fixtures too, but SayGoodbye(b2Fixture*) does nothing,
      // so each record must drop its pointers here or be left with dangling ones.
      for (b2Fixture* f : cr.fixtures) r.body->DestroyFixture(f);
      cr.fixtures.clear();
      cr.rigidbody = nullptr;
      cr.body = nullptr;
      cr.chain.clear();
      cr.attachDirty = true;
      cr.shapesDirty = true;
    }
    r.colliders.clear();
    m_world->DestroyBody(r.body);  // joints on it say goodbye and are made again later
  }
  r.body = nullptr;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (!r.body) return;
  // Box2D drops every contact of a body whose type changes; they come back next step without exit/enter.
  {
    ScopedCount quiet(m_suppressExits);
    r.body->SetType(ToB2(rb->m_type));
  }
  PokeNewContacts();
  // SetType makes Box2D recompute the mass from the shapes, which would lose a mass set by hand.
  ApplyMass(rb);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (!r.body) return;
  r.body->SetLinearDamping(rb->m_drag);
  r.body->SetAngularDamping(rb->m_angularDrag);
  r.body->SetGravityScale(rb->m_gravityScale);
  // Called only on a real change, because SetFixedRotation zeroes the spin and recomputes the mass
  // from the shapes; the dirty flags get the set mass applied again.
  if (r.body->IsFixedRotation() != rb->m_freezeRotation) {
    r.body->SetFixedRotation(rb->m_freezeRotation);
    r.massDirty = true;
    m_anyMassDirty = true;
  }
  if (r.body->GetType() == b2_dynamicBody) r.body->SetAwake(true);
}

void PhysicsWorld::BodyMassChanged(Rigidbody2D* rb) {
  m_syncNeeded = true;
  if (rb->m_record->body) {
    rb->m_record->massDirty = true;
    m_anyMassDirty = true;
  }
}

void PhysicsWorld::BodySimulatedChanged(Rigidbody2D* rb) {
  m_syncNeeded = true;
  BodyRecord& r = *rb->m_record;
  if (!r.body || r.body->IsEnabled() == rb->m_simulated) return;
  r.body->SetEnabled(rb->m_simulated);
  if (rb->m_simulated) PokeNewContacts();
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
  BodyRecord& r = *rb->m_record;
  r.massDirty = false;
  b2Body* b = r.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  if (rb->m_useAutoMass) return;
  // The mass is a setting of its own; the shapes only say how it is spread (centre and inertia scale with it).
  float m = rb->m_mass;
  // Written as a negated test so that NaN is caught along with zero and negative values.
  if (!(m > 0) || !std::isfinite(m)) m = 1e-4f;
  b2MassData md;
  b->GetMassData(&md);
  float cc = b2Dot(md.center, md.center);
  if (md.mass > 0) {
    // GetMassData gives inertia about the body origin, so the offset part is taken out, the rest
    // scaled, and the offset added back for the new mass. With mass 2, centre (1, 0), I 3 and a
    // set mass of 4: central 3 - 2 = 1, then 1 * 2 + 4 * 1 = 6.
    float centralI = md.I - md.mass * cc;
    md.I = centralI * (m / md.mass) + m * cc;
  } else {
    // No shape gives any mass to spread, so it all sits at the body origin; with zero inertia the
    // body does not respond to torque.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = m;
  b->SetMassData(&md);
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
  BodyRecord& r = *rb->m_record;
  if (!r.body) CreateBody(rb);
  Transform* t = r.transform;
  uint64_t v = t->version();
  if (v == r.seenVersion) return;
  r.seenVersion = v;
  Vector3 p = t->position();
  b2Vec2 bp{p.x, p.y};
  // A body at 370 degrees whose transform reads 20 goes to 380, not 20: the difference of -350
  // wraps to 10.
  float current = r.body->GetAngle();
  // Keep the body's winding count: joint angles and limits read the unwrapped angle.
  float a = current + std::remainder(t->rotation().ZAngle() * kDeg2Rad - current, 2.0f * b2_pi);
  if (!(bp == r.body->GetPosition()) || a != current) {
    if (Usable(bp, a)) {
      r.body->SetTransform(bp, a);
      if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
      r.writtenPos = bp;
      r.writtenAngle = a;
      ++r.teleports;
      m_jointsDirty = true;  // joints on it re-anchor
    } else {
      Log::Error("Rigidbody2D on " + NameOf(rb) + ": transform is not usable; body left where it was");
    }
  }
  Vector2 s = Vector2(t->lossyScale());
  if (!(s == r.seenScale)) {
    r.seenScale = s;
    // Box2D bodies have no scale, so it is baked into the fixtures and they must be rebuilt.
    for (Collider2D* c : r.colliders) c->m_record->shapesDirty = true;
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : m_bodies) {
    BodyRecord& r = *rb->m_record;
    b2Body* b = r.body;
    if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    b2Vec2 pos = b->GetPosition();
    float a = b->GetAngle();
    if (!Usable(pos, a) || !Finite(V(b->GetLinearVelocity())) || !std::isfinite(b->GetAngularVelocity())) {
      // A step that went wrong must not spread: the body goes back to its last good pose, at rest.
      Log::Error("Rigidbody2D on " + NameOf(rb) + ": the step left it without a finite pose or velocity; reset");
      b->SetTransform(r.writtenPos, r.writtenAngle);
      b->SetLinearVelocity({0, 0});
      b->SetAngularVelocity(0);
      continue;
    }
    // A body that did not move leaves its transform, and thus its version, untouched.
    if (pos == r.writtenPos && a == r.writtenAngle) continue;
    r.writtenPos = pos;
    r.writtenAngle = a;
    Transform* t = r.transform;
    Vector3 old = t->position();
    t->SetPositionAndRotation({pos.x, pos.y, old.z}, ZRotation(a, b->GetTransform().q, t->rotation()));
    // Our own write must count as seen, or the next SyncBody would take it for a teleport and
    // re-anchor the joints.
    r.seenVersion = t->version();
  }
}

}  // namespace engine::physics_detail
