#pragma once
// KeyNew_Item: the key placed with a lock, coloured like it and linked to its hole (the play of its feature comes later; the builder places it and pools it).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/level/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Slot_Item;

class KeyNew_Item : public engine::Component, public PooledItem<KeyNew_Item> {
 public:
  engine::Color color = engine::Color::White();
  /// The hole whose lock this key opens.
  Slot_Item* slot_Item = nullptr;
  void ResetAfterRelease() override { slot_Item = nullptr; }
  std::string TypeName() const override { return "KeyNew_Item"; }
};

}  // namespace game
