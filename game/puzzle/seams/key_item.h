#pragma once
// Key_Item: a key lying on the board area (the play of its feature comes later; the builder places it and pools it).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/level/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {


class Key_Item : public engine::Component, public PooledItem<Key_Item> {
 public:
  /// Drawing order of the key (always 100).
  int sortingOrder = 100;
  std::string TypeName() const override { return "Key_Item"; }
};

}  // namespace game
