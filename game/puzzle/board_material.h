#pragma once
// BoardMaterial: the one physics material every board collider shares; the catalogue tunes it from the remote
// settings, and a change reaches every board at once.

#include <memory>

#include "engine/physics/physics_material_2d.h"

namespace game {

class BoardMaterial {
 public:
  /// Friction and bounciness until the remote settings are applied.
  static constexpr float kDefaultFriction = 0.4f;
  static constexpr float kDefaultBounciness = 0.05f;
  static const std::shared_ptr<engine::PhysicsMaterial2D>& Shared();
};

}  // namespace game
