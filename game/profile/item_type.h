#pragma once
// ItemType: how an item is held — a count, or a set of unlocked ids.

#include <cstdint>

namespace game {

enum class ItemType : int32_t {
  NORMAL = 0,  ///< a count that never goes below 0
  UNLOCK = 1,  ///< a set of unlocked ids (skins, the master pass)
};

}  // namespace game
