/*
 * Gives registered hinges a Box2D revolute joint while their bodies allow it. Changes mostly just
 * mark a record dirty; SyncJoint, reached from Sync or directly through RefreshJoint, then drops
 * the old joint and builds a new one from the current poses. Limit and motor edits go straight
 * into the live joint instead. A dirty record needs m_jointsDirty beside it, because Sync walks
 * the hinges only when that flag is set.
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

// PhysicsWorld: hinge joints.

namespace engine::physics_detail {

b2Body* PhysicsWorld::BodyOf(const Rigidbody2D* rb) { return rb ? rb->m_record->body : nullptr; }
b2RevoluteJoint* PhysicsWorld::JointOf(const HingeJoint2D* j) { return j->m_record->joint; }

// Marks only hinges without a Box2D joint, which may be waiting for a body. Live ones are still
// visited by the next Sync, where SyncJoint checks them for teleports and a new connected body.
void PhysicsWorld::MarkJointsDirtyOnly() {
  m_syncNeeded = true;
  for (HingeJoint2D* j : m_joints)
    if (!j->m_record->joint) j->m_record->dirty = true;
  m_jointsDirty = true;
}

void PhysicsWorld::RegisterJoint(HingeJoint2D* j) {
  m_syncNeeded = true;
  JointRecord& r = *j->m_record;
  if (r.registered) return;
  r.registered = true;
  // Must be set before RefreshJoint: SyncJoint ignores a record that has neither a joint nor the
  // dirty flag.
  r.dirty = true;
  m_jointsDirty = true;
  m_joints.push_back(j);
  RefreshJoint(j);
}

void PhysicsWorld::RefreshJoint(HingeJoint2D* j) {
  JointRecord& r = *j->m_record;
  // Box2D cannot create joints while it is stepping, so a dirty record then waits for the next
  // Sync.
  if (!r.registered || m_world->IsLocked()) return;
  // Both bodies are brought up to their transforms first, so the anchors are where the code sees them.
  if (auto* own = j->gameObject()->GetComponent<Rigidbody2D>(); own && own->m_record->registered) SyncBody(own);
  if (Rigidbody2D* conn = j->connectedBody(); conn && conn->m_record->registered) SyncBody(conn);
  SyncJoint(j);
}

void PhysicsWorld::UnregisterJoint(HingeJoint2D* j) {
  m_syncNeeded = true;
  JointRecord& r = *j->m_record;
  if (!r.registered) return;
  DestroyJoint(j);
  r.registered = false;
  std::erase(m_joints, j);
}

void PhysicsWorld::JointChanged(HingeJoint2D* j) {
  m_syncNeeded = true;
  j->m_record->dirty = true;
  m_jointsDirty = true;
}

void PhysicsWorld::JointLiveSettingsChanged(HingeJoint2D* j) {
  m_syncNeeded = true;
  b2RevoluteJoint* k = j->m_record->joint;
  if (!k) return;
  float lo = j->m_limits.min, hi = j->m_limits.max;
  // Box2D asserts lower <= upper, so reversed limits are swapped: min 30 and max -10 become -10 to
  // 30 degrees.
  if (lo > hi) std::swap(lo, hi);
  k->EnableLimit(j->m_useLimits);
  k->SetLimits(lo * kDeg2Rad, hi * kDeg2Rad);
  k->EnableMotor(j->m_useMotor);
  k->SetMotorSpeed(j->m_motor.motorSpeed * kDeg2Rad);
  k->SetMaxMotorTorque(std::max(0.0f, j->m_motor.maxMotorTorque));
  k->GetBodyB()->SetAwake(true);
}

// Box2D does not call SayGoodbye for a joint destroyed explicitly, so the pointer is cleared here.
void PhysicsWorld::DestroyJoint(HingeJoint2D* j) {
  JointRecord& r = *j->m_record;
  if (r.joint) m_world->DestroyJoint(r.joint);
  r.joint = nullptr;
}

// Called by Box2D when a destroyed body takes its joints along. The joint is freed right after, so
// the record must let go of it now.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  m_syncNeeded = true;
  auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer);
  if (!j) return;
  j->m_record->joint = nullptr;
  j->m_record->dirty = true;
  m_jointsDirty = true;
}

void PhysicsWorld::SyncJoint(HingeJoint2D* j) {
  JointRecord& r = *j->m_record;
  // Fast path, taken every step by every settled joint: while the Box2D joint exists both its bodies do (losing
  // either drops the joint through SayGoodbye and marks it dirty), so only a teleport of the own body or a new
  // connected body can call for a rebuild. No component lookup here: it is a dynamic_cast per component.
  if (r.joint && !r.dirty && r.connected == j->m_connected &&
      !(j->m_autoConfigure && r.body->m_record->teleports != r.seenTeleports))
    return;
  Rigidbody2D* own = j->gameObject()->GetComponent<Rigidbody2D>();
  if (own && !(own->m_record->registered && own->m_record->body)) own = nullptr;
  Rigidbody2D* conn = j->connectedBody();
  bool connReady = !conn || (conn->m_record->registered && conn->m_record->body);
  if (r.joint) {
    // With auto-configure a teleported body takes its hinge along; otherwise the joint stays and
    // pulls the body back to the connected anchor.
    bool carried = j->m_autoConfigure && own && own->m_record->teleports != r.seenTeleports;
    if (!r.dirty && !carried && r.body == own && r.connected == conn && connReady) return;
  } else if (!r.dirty) {
    return;
  }
  DestroyJoint(j);
  // Cleared before the early returns below, so a hinge that cannot connect is not retried until
  // something marks it dirty again.
  r.dirty = false;
  if (!own) {
    if (!r.warnedNoBody) {
      Log::Warning("HingeJoint2D on " + NameOf(j) + " needs an active Rigidbody2D on its object; not connected");
      r.warnedNoBody = true;
    }
    return;
  }
  r.warnedNoBody = false;
  if (!connReady) return;  // waits for the connected body to be back
  b2Body* bodyB = own->m_record->body;
  b2Body* bodyA = conn ? conn->m_record->body : m_ground;
  Vector2 worldAnchor = Vector2(j->transform()->TransformPoint(j->m_anchor));
  // Both anchors start at one world point. With an unrotated, unscaled connected body at (2, 0), a
  // world anchor of (5, 1) is stored as (3, 1); with no connected body it stays in world space.
  if (j->m_autoConfigure)
    j->m_connectedAnchor = conn ? Vector2(conn->transform()->InverseTransformPoint(worldAnchor)) : worldAnchor;
  Vector2 worldConnected =
      conn ? Vector2(conn->transform()->TransformPoint(j->m_connectedAnchor)) : j->m_connectedAnchor;
  if (!Usable(B(worldAnchor), 0) || !Usable(B(worldConnected), 0)) {
    Log::Error("HingeJoint2D on " + NameOf(j) + ": anchor is not usable; not connected");
    return;
  }
  // The current pose becomes angle zero, from which the limits count: bodies at 50 (B) and 20 (A)
  // degrees give a reference of 30.
  if (!j->m_referenceSet) j->m_referenceAngle = (bodyB->GetAngle() - bodyA->GetAngle()) * kRad2Deg;
  b2RevoluteJointDef d;
  d.bodyA = bodyA;
  d.bodyB = bodyB;
  // Box2D bodies have no scale, so the anchors go through world space rather than being copied
  // from the transforms.
  d.localAnchorA = bodyA->GetLocalPoint(B(worldConnected));
  d.localAnchorB = bodyB->GetLocalPoint(B(worldAnchor));
  d.referenceAngle = j->m_referenceAngle * kDeg2Rad;
  d.collideConnected = j->m_enableCollision;
  float lo = j->m_limits.min, hi = j->m_limits.max;
  if (lo > hi) std::swap(lo, hi);
  d.enableLimit = j->m_useLimits;
  d.lowerAngle = lo * kDeg2Rad;
  d.upperAngle = hi * kDeg2Rad;
  d.enableMotor = j->m_useMotor;
  d.motorSpeed = j->m_motor.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = std::max(0.0f, j->m_motor.maxMotorTorque);
  d.userData.pointer = reinterpret_cast<uintptr_t>(j);
  r.joint = static_cast<b2RevoluteJoint*>(m_world->CreateJoint(&d));
  r.body = own;
  r.connected = conn;
  // Remembers the count this joint was built at, so only a later teleport triggers a rebuild.
  r.seenTeleports = own->m_record->teleports;
}

}  // namespace engine::physics_detail
