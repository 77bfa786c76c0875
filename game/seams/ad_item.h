#pragma once
// Ad_Item: the marker over an ad-locked hole (the play of its feature comes later; the builder places it and pools it).

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/puzzle/pools/pooled_item.h"

namespace engine {
class SpriteRenderer;
}

namespace game {


class Ad_Item : public engine::Component, public PooledItem<Ad_Item> {
 public:
  /// Times the unlock animation ("play") was triggered.
  int unlockPlays = 0;
  /// Triggers the unlock animation.
  void PlayUnlock() { ++unlockPlays; }
  void StartCreate() override { unlockPlays = 0; }
  std::string TypeName() const override { return "Ad_Item"; }
};

}  // namespace game
