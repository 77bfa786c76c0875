#pragma once
// Rigidbody2D: puts its object (and the colliders on it and on children without a body of their own) under 2D physics.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace physics_detail

/// Wire values kept as the usual 2D engines number them.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// The body's pose is the object's world position and z rotation. Moving or rotating the transform (or a parent)
/// teleports the body before the next step or query (velocities kept, body woken); after each step dynamic and
/// moving kinematic bodies write their pose back to the transform. A disabled Rigidbody2D (or one on an inactive
/// object) has no body: its colliders fall back to the next body up the tree or become static.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  /// Dynamic (forces, gravity, contacts), Kinematic (moved by velocity or transform only) or Static.
  /// Changing it keeps the pose and the velocities; touching contacts are kept without exit/enter callbacks.
  RigidbodyType2D bodyType() const { return m_type; }
  void SetBodyType(RigidbodyType2D type);
  /// Kinematic <-> Dynamic shorthand.
  bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  /// A body that is not simulated keeps its settings but takes no part in steps, contacts or queries.
  bool simulated() const { return m_simulated; }
  void SetSimulated(bool simulated);

  /// Linear velocity, world units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  /// Angular velocity, degrees per second (counter-clockwise positive).
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Force (mass * units/s^2, applied over the next step) or impulse (mass * units/s, at once) at the centre of mass.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// As AddForce, at a world point (adds torque).
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Torque (mass * units^2 / s^2 over the next step) or angular impulse; counter-clockwise positive.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Velocity of a world point fixed to the body, units/s.
  Vector2 GetPointVelocity(Vector2 worldPoint) const;

  /// Mass in mass units (default 1); the shapes give only the distribution. Ignored while useAutoMass.
  float mass() const;
  void SetMass(float mass);
  /// Mass from the colliders' area times density instead of the mass setting.
  bool useAutoMass() const { return m_useAutoMass; }
  void SetUseAutoMass(bool on);
  /// Rotational inertia about the centre of mass (mass * units^2); 0 without shapes or with frozen rotation.
  float inertia() const;
  /// Centre of mass in body-local and in world coordinates, units.
  Vector2 centerOfMass() const;
  Vector2 worldCenterOfMass() const;
  /// Linear damping, 1/s (default 0).
  float drag() const { return m_drag; }
  void SetDrag(float drag);
  /// Angular damping, 1/s (default 0.05).
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float drag);
  /// Multiplier of the global gravity (default 1).
  float gravityScale() const { return m_gravityScale; }
  void SetGravityScale(float scale);
  /// No rotation from contacts or joints.
  bool freezeRotation() const { return m_freezeRotation; }
  void SetFreezeRotation(bool freeze);

  /// Current body pose: world position of the object's origin (units) and z rotation (degrees).
  Vector2 position() const;
  float rotation() const;
  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  /// Colliders currently part of this body.
  int attachedColliderCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  friend class physics_detail::PhysicsWorld;
  RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
  bool m_simulated = true;
  bool m_useAutoMass = false;
  bool m_freezeRotation = false;
  float m_mass = 1.0f;
  float m_drag = 0.0f;
  float m_angularDrag = 0.05f;
  float m_gravityScale = 1.0f;
  Vector2 m_velocity{};         // kept while there is no body
  float m_angularVelocity = 0;  // degrees/s, kept while there is no body
  std::unique_ptr<physics_detail::BodyRecord> m_record;
};

}  // namespace engine
