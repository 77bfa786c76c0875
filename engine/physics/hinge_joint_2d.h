#pragma once
// HingeJoint2D: pins its object's body to the world or to another body at one point, free to turn.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody2D;
namespace physics_detail {
struct JointRecord;
class PhysicsWorld;
}  // namespace physics_detail

/// Lives on an object with a Rigidbody2D. Disabling the component removes the joint from the simulation; enabling
/// makes it again at the same anchor settings. With autoConfigureConnectedAnchor (the default) the connected
/// anchor is taken from where the anchor is when the joint is made, and again whenever the owning body is moved
/// through its transform, so a board moved or turned by code keeps its pin at the moved anchor. Moving the
/// connected body by its transform does not re-anchor: the pinned body is pulled along.
class HingeJoint2D : public Component {
 public:
  HingeJoint2D();
  ~HingeJoint2D() override;

  struct AngleLimits {
    /// Lowest and highest joint angle, degrees.
    float min = 0, max = 359;
  };
  struct Motor {
    /// Target speed, degrees per second.
    float motorSpeed = 0;
    /// Strongest torque the motor may use (mass * units^2 / s^2).
    float maxMotorTorque = 10000;
  };

  /// Pin point in the object's local space (scaled with the transform, like any local point).
  Vector2 anchor() const { return m_anchor; }
  void SetAnchor(Vector2 anchor);
  /// Pin point in the connected body's local space, or in world units when connected to the world.
  Vector2 connectedAnchor() const { return m_connectedAnchor; }
  void SetConnectedAnchor(Vector2 anchor);
  bool autoConfigureConnectedAnchor() const { return m_autoConfigure; }
  void SetAutoConfigureConnectedAnchor(bool on);
  /// The other body, or null for the world. A destroyed connected body leaves the joint connected to the world.
  Rigidbody2D* connectedBody() const;
  void SetConnectedBody(Rigidbody2D* body);
  /// Whether the two jointed bodies still collide with each other (default false).
  bool enableCollision() const { return m_enableCollision; }
  void SetEnableCollision(bool on);

  /// Relative angle (body minus connected body) at which the joint angle reads 0, degrees; taken when the joint
  /// is made unless set.
  float referenceAngle() const { return m_referenceAngle; }
  void SetReferenceAngle(float degrees);
  /// Current angle (body minus connected, minus the reference), degrees, and its rate, degrees per second.
  float jointAngle() const;
  float jointSpeed() const;
  bool useLimits() const { return m_useLimits; }
  void SetUseLimits(bool on);
  AngleLimits limits() const { return m_limits; }
  void SetLimits(AngleLimits limits);
  bool useMotor() const { return m_useMotor; }
  void SetUseMotor(bool on);
  Motor motor() const { return m_motor; }
  void SetMotor(Motor motor);

  /// The body this joint belongs to (the object's Rigidbody2D), or null.
  Rigidbody2D* attachedRigidbody() const;
  /// True while the joint is in the simulation (enabled, with an active body).
  bool isConnected() const;
  /// World position of the anchor on this body and of the connected anchor, units.
  Vector2 worldAnchor() const;
  Vector2 worldConnectedAnchor() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::PhysicsWorld;
  Vector2 m_anchor{};
  Vector2 m_connectedAnchor{};
  bool m_autoConfigure = true;
  bool m_enableCollision = false;
  bool m_referenceSet = false;
  float m_referenceAngle = 0;
  bool m_useLimits = false;
  AngleLimits m_limits{};
  bool m_useMotor = false;
  Motor m_motor{};
  Rigidbody2D* m_connected = nullptr;
  std::weak_ptr<LifeToken> m_connectedToken;
  std::unique_ptr<physics_detail::JointRecord> m_record;
};

}  // namespace engine
