#pragma once
// BoxCollider2D: a rectangle shape centred on the offset, in the object's local space.

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  /// Full width and height in local units, before scale (default 1 x 1).
  Vector2 size() const { return m_size; }
  void SetSize(Vector2 size);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  Vector2 m_size{1, 1};
};

}  // namespace engine
