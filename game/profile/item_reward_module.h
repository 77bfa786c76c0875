#pragma once
// ItemRewardModule: one reward line of a reward table — an item, an amount (or unlock id) and where it is shown.

#include <cstdint>

#include "game/profile/item_name.h"

namespace engine {
class Drawable;
}

namespace game {

struct ItemRewardModule {
  /// The reward's picture on screen (a UI image or a sprite), where the flying effect starts; optional, not owned.
  engine::Drawable* iIcon = nullptr;
  /// The item.
  ItemName name = ItemName::COIN;
  /// An amount for counted items, an id for unlock items.
  int32_t value = 0;
};

}  // namespace game
