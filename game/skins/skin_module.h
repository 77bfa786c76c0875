#pragma once
// SkinModule: one skin named by its kind's unlock item and its index in that kind's list.

#include <cstdint>

#include "game/profile/item_name.h"

namespace game {

struct SkinModule {
  /// SCREW_ID, BOARD_ID or BACKGROUND_ID.
  ItemName name = ItemName::SCREW_ID;
  /// Index in the kind's list.
  int32_t id = 0;

  bool operator==(const SkinModule&) const = default;
};

}  // namespace game
