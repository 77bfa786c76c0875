#pragma once
// Transform: an object's place in the tree and its local and world pose (world units, degrees).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : m_owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return m_owner; }

  /// Parent transform, or null for a root object.
  Transform* parent() const { return m_parent; }
  /// Re-parents; with worldPositionStays the world pose is kept (local values are recomputed).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return m_children; }
  /// First direct child with this name, or null.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();

  /// Local pose, relative to the parent.
  Vector3 localPosition() const { return m_localPosition; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return m_localRotation; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return m_localScale; }
  void SetLocalScale(Vector3 s);
  /// Local rotation as Euler degrees.
  Vector3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  /// World pose.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  /// World scale, ignoring skew from rotated non-uniform parents.
  Vector3 lossyScale() const;
  /// Sets world position and rotation together (one change notification).
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  /// Rotates by Euler degrees in local (self) space: after the current rotation.
  void Rotate(Vector3 eulerDegrees);
  /// Rotates by angle degrees about an axis given in self space, after the current rotation.
  void Rotate(Vector3 axis, float angleDegrees);
  /// Rotates about a world point and world axis; moves the position too.
  void RotateAround(Vector3 point, Vector3 axis, float angleDegrees);
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

  /// Grows whenever this transform's world pose changes (also through a parent). Lets systems such as physics
  /// notice moves without a callback per change.
  uint64_t version() const { return m_version; }
  /// Rises whenever any transform changes: nothing moved while it stays the same.
  static uint64_t VersionClock();

  /// Detaches from the parent and forgets children (used by the world when destroying).
  void DetachForDestroy();

 private:
  void MarkDirty();
  void UpdateWorld() const;
  GameObject* m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vector3 m_localPosition{};
  Quaternion m_localRotation{};
  Vector3 m_localScale{1, 1, 1};
  mutable bool m_dirty = true;
  mutable Vector3 m_worldPosition{};
  mutable Quaternion m_worldRotation{};
  mutable Vector3 m_worldScale{1, 1, 1};
  uint64_t m_version = 1;
};

}  // namespace engine
