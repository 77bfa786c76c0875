#pragma once
// CircleCollider2D: a circle shape; the radius is stored unscaled and scaled by the larger of |scale.x|, |scale.y|.

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  /// Radius in the object's local units, before scale (default 0.5).
  float radius() const { return m_radius; }
  void SetRadius(float radius);
  /// Radius in world units (radius times the larger absolute world scale of x and y).
  float worldRadius() const;

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  float m_radius = 0.5f;
};

}  // namespace engine
