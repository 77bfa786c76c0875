/*
 * Holds the settings of one hinge and reports every accepted change to the shared PhysicsWorld,
 * which looks after the Box2D joint. Anchors, connected body, collision and reference angle go
 * through JointChanged; limits and motor go through JointLiveSettingsChanged. Enabling registers
 * the component and disabling unregisters it. isConnected and the world anchors call RefreshJoint
 * before they look the joint up, while angle and speed read it as it stands.
 */
#include "engine/physics/hinge_joint_2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using physics_detail::PhysicsWorld;

HingeJoint2D::HingeJoint2D() : m_record(std::make_unique<physics_detail::JointRecord>()) {}

HingeJoint2D::~HingeJoint2D() {
  // A component destroyed while still registered must leave the world first, or the world would
  // keep a pointer to a dead joint.
  if (m_record && m_record->registered) PhysicsWorld::Get().UnregisterJoint(this);
}

void HingeJoint2D::SetAnchor(Vector2 anchor) {
  if (anchor == m_anchor) return;
  m_anchor = anchor;
  PhysicsWorld::Get().JointChanged(this);
}

void HingeJoint2D::SetConnectedAnchor(Vector2 anchor) {
  if (anchor == m_connectedAnchor) return;
  m_connectedAnchor = anchor;
  PhysicsWorld::Get().JointChanged(this);
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
  if (on == m_autoConfigure) return;
  m_autoConfigure = on;
  PhysicsWorld::Get().JointChanged(this);
}

Rigidbody2D* HingeJoint2D::connectedBody() const {
  if (!m_connected) return nullptr;
  // m_connected is a bare pointer, so it is handed out only while the body's life token still
  // exists and says alive; otherwise the joint counts as pinned to the world.
  auto t = m_connectedToken.lock();
  return t && t->alive ? m_connected : nullptr;
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  // After the connected body dies, connectedBody() is null but m_connected is not. Passing null
  // then gets past this test, so the stale pointer is cleared.
  if (body == connectedBody() && (body || !m_connected)) return;
  m_connected = body;
  m_connectedToken = body ? body->lifeToken() : std::weak_ptr<LifeToken>{};
  PhysicsWorld::Get().JointChanged(this);
}

void HingeJoint2D::SetEnableCollision(bool on) {
  if (on == m_enableCollision) return;
  m_enableCollision = on;
  PhysicsWorld::Get().JointChanged(this);
}

void HingeJoint2D::SetReferenceAngle(float degrees) {
  // There is no early return for an equal value: setting 0 on a new hinge must still raise
  // m_referenceSet.
  if (!std::isfinite(degrees)) return;
  m_referenceAngle = degrees;
  m_referenceSet = true;
  PhysicsWorld::Get().JointChanged(this);
}

float HingeJoint2D::jointAngle() const {
  b2RevoluteJoint* j = PhysicsWorld::JointOf(this);
  // Box2D works in radians; without a joint the reading is 0.
  return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
  b2RevoluteJoint* j = PhysicsWorld::JointOf(this);
  return j ? j->GetJointSpeed() * kRad2Deg : 0.0f;
}

void HingeJoint2D::SetUseLimits(bool on) {
  m_useLimits = on;
  PhysicsWorld::Get().JointLiveSettingsChanged(this);
}

void HingeJoint2D::SetLimits(AngleLimits limits) {
  if (!std::isfinite(limits.min) || !std::isfinite(limits.max)) return;
  m_limits = limits;
  PhysicsWorld::Get().JointLiveSettingsChanged(this);
}

void HingeJoint2D::SetUseMotor(bool on) {
  m_useMotor = on;
  PhysicsWorld::Get().JointLiveSettingsChanged(this);
}

void HingeJoint2D::SetMotor(Motor motor) {
  if (!std::isfinite(motor.motorSpeed) || !std::isfinite(motor.maxMotorTorque)) return;
  m_motor = motor;
  PhysicsWorld::Get().JointLiveSettingsChanged(this);
}

Rigidbody2D* HingeJoint2D::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr;
}

bool HingeJoint2D::isConnected() const {
  PhysicsWorld::Get().RefreshJoint(const_cast<HingeJoint2D*>(this));
  return PhysicsWorld::JointOf(this) != nullptr;
}

Vector2 HingeJoint2D::worldAnchor() const {
  PhysicsWorld::Get().RefreshJoint(const_cast<HingeJoint2D*>(this));
  // This object's body is the joint's body B and the connected one is body A, hence GetAnchorB
  // here and GetAnchorA in worldConnectedAnchor.
  if (b2RevoluteJoint* j = PhysicsWorld::JointOf(this)) return {j->GetAnchorB().x, j->GetAnchorB().y};
  return Vector2(transform()->TransformPoint(m_anchor));
}

Vector2 HingeJoint2D::worldConnectedAnchor() const {
  PhysicsWorld::Get().RefreshJoint(const_cast<HingeJoint2D*>(this));
  if (b2RevoluteJoint* j = PhysicsWorld::JointOf(this)) return {j->GetAnchorA().x, j->GetAnchorA().y};
  Rigidbody2D* c = connectedBody();
  // With no connected body the stored anchor is already in world units and needs no transform.
  return c ? Vector2(c->transform()->TransformPoint(m_connectedAnchor)) : m_connectedAnchor;
}

void HingeJoint2D::OnEnable() { PhysicsWorld::Get().RegisterJoint(this); }
void HingeJoint2D::OnDisable() { PhysicsWorld::Get().UnregisterJoint(this); }

}  // namespace engine
