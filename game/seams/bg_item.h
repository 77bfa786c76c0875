#pragma once
// Bg_Item: the background decoration of a stage (the play of its feature comes later; the builder places it and pools it).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {


class Bg_Item : public engine::Component, public PooledItem<Bg_Item> {
 public:
  std::string TypeName() const override { return "Bg_Item"; }
};

}  // namespace game
