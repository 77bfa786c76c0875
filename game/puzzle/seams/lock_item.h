#pragma once
// Lock_Item: a lock over a backdrop hole; its sprite takes the lock colour (the play of its feature comes later; the builder places it and pools it).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {


class Lock_Item : public engine::Component, public PooledItem<Lock_Item> {
 public:
  /// The lock picture (a child sprite); rotated and scaled by the builder.
  engine::SpriteRenderer* spriteRenderer = nullptr;
  /// Colour shared with its key.
  engine::Color color = engine::Color::White();
  std::string TypeName() const override { return "Lock_Item"; }
};

}  // namespace game
