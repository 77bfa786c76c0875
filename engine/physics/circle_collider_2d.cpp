/*
 * Supplies a circle as one piece made of a radius and a single centre point, and reports that
 * radius after world scaling.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == m_radius) return;
  m_radius = radius;
  MarkShapesDirty();
}

float CircleCollider2D::worldRadius() const {
  Vector3 s = transform() ? transform()->lossyScale() : Vector3::One();
  // Scale (-3, 2) with radius 0.5 gives 1.5; fabs keeps mirroring from flipping the sign.
  return m_radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

void CircleCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  if (!(m_radius > 0) || !std::isfinite(m_radius)) {
    Log::Warning("CircleCollider2D on '" + gameObject()->name() + "': radius " + std::to_string(m_radius) +
                 " is not positive; no shape");
    return;
  }
  out.push_back({m_radius, {offset()}});
}

}  // namespace engine
