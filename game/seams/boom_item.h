#pragma once
// Boom_Item: a bomb placed from a level entry; it counts moves or seconds (the play of its feature comes later; the builder places it and pools it).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/level_format/type_boom.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {


class Boom_Item : public engine::Component, public PooledItem<Boom_Item> {
 public:
  TypeBoom type = TypeBoom::Move;
  /// Moves or seconds left.
  int counter = 0;
  /// Set up for play by the builder.
  bool setUp = false;
  void Setup() { setUp = true; }
  void StartCreate() override { setUp = false; }
  std::string TypeName() const override { return "Boom_Item"; }
};

}  // namespace game
