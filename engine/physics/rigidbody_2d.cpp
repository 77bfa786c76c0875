/*
 * Component side of a Box2D body. Settings live in fields here and changes are reported to
 * PhysicsWorld, while m_record->body is the live body and may be null. Getters for motion and pose
 * prefer the live body and fall back to fields or the transform. Anything that depends on mass or
 * colliders calls Sync() first, so pending changes are counted.
 */
#include "engine/physics/rigidbody_2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/detail/physics_world.h"

namespace engine {

using physics_detail::PhysicsWorld;

namespace {
b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(b2Vec2 v) { return {v.x, v.y}; }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Rigidbody2D::Rigidbody2D() : m_record(std::make_unique<physics_detail::BodyRecord>()) {}

Rigidbody2D::~Rigidbody2D() {
  // The world must drop its pointer to this component before the record is freed.
  if (m_record && m_record->registered) PhysicsWorld::Get().UnregisterBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == m_type) return;
  m_type = type;
  PhysicsWorld::Get().BodyTypeChanged(this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == m_simulated) return;
  m_simulated = simulated;
  PhysicsWorld::Get().BodySimulatedChanged(this);
}

Vector2 Rigidbody2D::velocity() const {
  b2Body* b = m_record->body;
  // The solver changes the body's velocity, so the field answers only while there is no body.
  return b ? V(b->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!Finite(v)) {
    Log::Warning("Rigidbody2D::SetVelocity on '" + gameObject()->name() + "': not finite; ignored");
    return;
  }
  // The field is written even when a body exists, so the value is still held here if there is no
  // body later.
  m_velocity = v;
  if (b2Body* b = m_record->body) b->SetLinearVelocity(B(v));
}

float Rigidbody2D::angularVelocity() const {
  b2Body* b = m_record->body;
  return b ? b->GetAngularVelocity() * kRad2Deg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float w) {
  if (!std::isfinite(w)) {
    Log::Warning("Rigidbody2D::SetAngularVelocity on '" + gameObject()->name() + "': not finite; ignored");
    return;
  }
  m_angularVelocity = w;
  // The field is in degrees per second and Box2D takes radians: 180 is passed on as about 3.14.
  if (b2Body* b = m_record->body) b->SetAngularVelocity(w * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  b2Body* b = m_record->body;
  // Without a body the push is dropped, not saved for later.
  if (!b || !Finite(force)) return;
  if (mode == ForceMode2D::Impulse) {
    PhysicsWorld::Get().Sync();  // impulses divide by the mass now: bring shapes and mass up to date first
    b->ApplyLinearImpulseToCenter(B(force), true);
  } else {
    // A plain force is only added up until the step, so it needs no Sync here. The true wakes a
    // sleeping body, which would otherwise ignore the force.
    b->ApplyForceToCenter(B(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
  b2Body* b = m_record->body;
  if (!b || !Finite(force) || !Finite(point)) return;
  PhysicsWorld::Get().Sync();  // the lever arm needs the current centre of mass
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulse(B(force), B(point), true);
  else
    b->ApplyForce(B(force), B(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* b = m_record->body;
  if (!b || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse) {
    // An angular impulse is divided by the rotational inertia at once, so that must be current; a
    // plain torque waits for the step.
    PhysicsWorld::Get().Sync();
    b->ApplyAngularImpulse(torque, true);
  } else {
    b->ApplyTorque(torque, true);
  }
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 p) const {
  b2Body* b = m_record->body;
  // Adds the spin to the linear velocity: at 1 radian per second, a point 2 units right of the
  // centre of mass gains (0, 2). Without a body the spin is left out.
  return b ? V(b->GetLinearVelocityFromWorldPoint(B(p))) : m_velocity;
}

float Rigidbody2D::mass() const {
  // A mass set by hand is returned as stored; only the automatic one has to be read from an
  // up-to-date body.
  if (!m_useAutoMass) return m_mass;
  if (!m_record->body) return 0;
  PhysicsWorld::Get().Sync();
  return m_record->body->GetMass();
}

void Rigidbody2D::SetMass(float mass) {
  // Written as !(mass > 0) so that NaN fails as well; infinity passes that test and is caught by
  // isfinite.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("Rigidbody2D::SetMass on '" + gameObject()->name() + "': mass must be positive; kept " +
                 std::to_string(m_mass));
    return;
  }
  // Stored even while automatic mass is on; mass() returns it once that is switched off.
  m_mass = mass;
  PhysicsWorld::Get().BodyMassChanged(this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  if (on == m_useAutoMass) return;
  m_useAutoMass = on;
  PhysicsWorld::Get().BodyMassChanged(this);
}

float Rigidbody2D::inertia() const {
  if (!m_record->body) return 0;
  PhysicsWorld::Get().Sync();
  b2Body* b = m_record->body;
  b2Vec2 c = b->GetLocalCenter();
  // Taking off mass times squared distance gives the inertia about the centre of mass: 60 about
  // the origin, mass 2 and centre (3, 4) give 60 - 2 * 25 = 10.
  return b->GetInertia() - b->GetMass() * b2Dot(c, c);  // Box2D reports it about the origin
}

Vector2 Rigidbody2D::centerOfMass() const {
  if (!m_record->body) return {};
  PhysicsWorld::Get().Sync();
  return V(m_record->body->GetLocalCenter());
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (!m_record->body) return Vector2(transform()->position());
  PhysicsWorld::Get().Sync();
  return V(m_record->body->GetWorldCenter());
}

void Rigidbody2D::SetDrag(float drag) {
  // Negative and non-finite drag becomes 0, unlike SetGravityScale, which keeps its old value on
  // bad input and accepts negatives.
  m_drag = std::isfinite(drag) && drag > 0 ? drag : 0;
  PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  m_angularDrag = std::isfinite(drag) && drag > 0 ? drag : 0;
  PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  m_gravityScale = scale;
  PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (freeze == m_freezeRotation) return;
  m_freezeRotation = freeze;
  PhysicsWorld::Get().BodySettingsChanged(this);
}

Vector2 Rigidbody2D::position() const {
  b2Body* b = m_record->body;
  // Reads the body without a Sync, so a transform change still waiting to be pushed does not show
  // here yet.
  return b ? V(b->GetPosition()) : Vector2(transform()->position());
}

float Rigidbody2D::rotation() const {
  b2Body* b = m_record->body;
  return b ? b->GetAngle() * kRad2Deg : transform()->rotation().ZAngle();
}

bool Rigidbody2D::IsAwake() const { return m_record->body && m_record->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (b2Body* b = m_record->body) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also zeroes the velocities and pending forces of a body put to sleep, so waking it does
  // not resume its motion.
  if (b2Body* b = m_record->body) b->SetAwake(false);
}

int Rigidbody2D::attachedColliderCount() const {
  if (!m_record->registered) return 0;
  // Brings the collider list up to date before counting it.
  PhysicsWorld::Get().Sync();
  return static_cast<int>(m_record->colliders.size());
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().RegisterBody(this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().UnregisterBody(this); }
// Passes no body along, so the world learns that some parent changed but not which one.
void Rigidbody2D::OnTransformParentChanged() { PhysicsWorld::Get().HierarchyChanged(); }

}  // namespace engine
