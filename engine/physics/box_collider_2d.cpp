/*
 * Supplies a rectangle as a single four-corner convex piece, rebuilt lazily after a size change.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == m_size) return;
  m_size = size;
  MarkShapesDirty();
}

void BoxCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  // Negating x > 0 also rejects NaN, which a plain x <= 0 test would let through.
  if (!(m_size.x > 0) || !(m_size.y > 0) || !std::isfinite(m_size.x) || !std::isfinite(m_size.y)) {
    Log::Warning("BoxCollider2D on '" + gameObject()->name() + "': size must be positive; no shape");
    return;
  }
  Vector2 h = m_size * 0.5f, o = offset();
  // Radius 0 marks a polygon.
  out.push_back({0, {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}}});
}

}  // namespace engine
