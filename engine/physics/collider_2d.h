#pragma once
// Collider2D: base of the 2D shapes that collide, trigger and answer queries; its layer is its object's layer.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/bounds_2d.h"
#include "engine/physics/physics_material_2d.h"

namespace engine {

class Rigidbody2D;
namespace physics_detail {
struct ColliderRecord;
class PhysicsWorld;
}  // namespace physics_detail

/// A collider joins the body of the nearest Rigidbody2D on its object or a parent; with none it gets a static body
/// of its own that follows its transform. Shapes are built in the collider's local space and scaled by the
/// transforms; moving or rescaling the object (or the chain up to its body) rebuilds them before the next step or
/// query. A disabled collider (or one on an inactive object) is not in the simulation and not found by queries.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// Trigger colliders report OnTriggerEnter2D/Exit2D and push nothing.
  bool isTrigger() const { return m_isTrigger; }
  void SetIsTrigger(bool trigger);
  /// Shape offset in the object's local space (scaled with it), world units before scale.
  Vector2 offset() const { return m_offset; }
  void SetOffset(Vector2 offset);
  /// Mass per square unit; only used when the body computes its mass from its shapes (useAutoMass). Default 1.
  float density() const { return m_density; }
  void SetDensity(float density);
  /// Shared surface material; null means the default (friction 0.4, bounciness 0).
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return m_material; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
  /// Effective friction and bounciness (from the material or the defaults).
  float friction() const;
  float bounciness() const;

  /// The body this collider is part of, or null for a body-less (static) collider.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space box around the shapes; empty (size 0, at the object's position) when not in the simulation.
  Bounds2D bounds() const;
  /// Exact test of a world point against the shapes (points on the outline are inside).
  bool OverlapPoint(Vector2 point) const;
  /// Convex pieces currently in the simulation (a concave polygon gives several).
  int shapeCount() const;
  /// Creation order; queries sort their results by it.
  uint64_t creationOrder() const { return m_creationOrder; }

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

  /// One convex piece in the collider's local space (offset applied, before any scale).
  struct LocalShape {
    /// Circle when radius > 0 (points[0] is the centre); otherwise a convex polygon of 3..8 points.
    float radius = 0;
    std::vector<Vector2> points;
  };

 protected:
  Collider2D();
  /// Subclasses call this when their geometry changes; shapes are rebuilt before the next step or query.
  void MarkShapesDirty();
  /// Appends this collider's convex pieces (local space, offset applied). Degenerate geometry is logged and left out.
  virtual void BuildShapes(std::vector<LocalShape>& out) const = 0;

 private:
  friend class physics_detail::PhysicsWorld;
  bool m_isTrigger = false;
  Vector2 m_offset{};
  float m_density = 1.0f;
  std::shared_ptr<PhysicsMaterial2D> m_material;
  uint64_t m_creationOrder;
  std::unique_ptr<physics_detail::ColliderRecord> m_record;
};

}  // namespace engine
