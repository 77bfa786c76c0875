#pragma once
// Collision2D: what a component hears in OnCollisionEnter2D / OnCollisionExit2D.

#include <array>

#include "engine/core/math.h"
#include "engine/physics/contact_point_2d.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// Pointers are valid during the callback only; they are never dangling when delivered (events whose
/// colliders died before delivery are dropped).
struct Collision2D {
  /// The other collider (the one this object collided with).
  Collider2D* collider = nullptr;
  /// This object's collider that took part.
  Collider2D* otherCollider = nullptr;
  /// Body of the other collider; null when it is a body-less (static) collider.
  Rigidbody2D* rigidbody = nullptr;
  /// Body of this object's collider, or null.
  Rigidbody2D* otherRigidbody = nullptr;
  /// Velocity of the other body minus this body at the first contact point, units/s (enter only; zero on exit).
  Vector2 relativeVelocity;
  /// Contact points (enter only; exit events carry none).
  std::array<ContactPoint2D, 2> contacts{};
  /// Valid entries in contacts (0..2).
  int contactCount = 0;

  /// The other collider's object.
  GameObject* gameObject() const;
  /// The other collider's transform.
  Transform* transform() const;
  ContactPoint2D GetContact(int index) const { return contacts[static_cast<size_t>(index < 0 ? 0 : index > 1 ? 1 : index)]; }
};

}  // namespace engine
