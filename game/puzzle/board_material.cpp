/*
 * Creates the shared physics material on the first Shared call and hands out that same object
 * afterwards.
 */
#include "game/puzzle/board_material.h"

namespace game {

const std::shared_ptr<engine::PhysicsMaterial2D>& BoardMaterial::Shared() {
  static const std::shared_ptr<engine::PhysicsMaterial2D> material =
      engine::PhysicsMaterial2D::Create("BoardMaterial", kDefaultFriction, kDefaultBounciness);
  return material;
}

}  // namespace game
