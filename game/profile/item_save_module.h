#pragma once
// ItemSaveModule: one wallet entry of the save record.

#include <cstdint>
#include <vector>

#include "game/profile/item_name.h"

namespace game {

struct ItemSaveModule {
  /// The item.
  ItemName name = ItemName::TICKET_MAGIC;
  /// The count of a counted item (never below 0).
  int32_t value = 0;
  /// The ids held by an unlock item; empty for counted items.
  std::vector<int32_t> unlocked;

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("value", value);
    v("unlocked", unlocked);
  }
};

}  // namespace game
