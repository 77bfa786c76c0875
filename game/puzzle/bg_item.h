#pragma once
// Bg_Item: the panel behind the holes, drawn with the player's current board skin; the hammer shakes it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Bg_Item : public engine::Component, public PooledItem<Bg_Item> {
 public:
  /// The panel picture (a child sprite).
  engine::SpriteRenderer* spriteRenderer = nullptr;

  /// Shakes the panel for half a second (every enabled background does when the hammer strikes).
  void Shake();

  /// Takes the current board skin.
  void StartCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "Bg_Item"; }

 private:
  engine::EventHandle m_hammer = 0;
};

}  // namespace game
