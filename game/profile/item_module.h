#pragma once
// ItemModule: one catalogue entry of the wallet — the item's kind, icon and its bound save entry.

#include <cstdint>
#include <string>

#include "game/profile/item_name.h"
#include "game/profile/item_save_module.h"
#include "game/profile/item_type.h"

namespace game {

struct ItemModule {
  /// Counted or unlock.
  ItemType type = ItemType::NORMAL;
  /// The item.
  ItemName name = ItemName::TICKET_MAGIC;
  /// Display-name key (localization).
  std::string ItemNameKey;
  /// The item's entry in the save record, bound at load; null before binding. Points into the live record.
  ItemSaveModule* saveData = nullptr;
  /// Sprite name of the icon used by reward lines and the flying effect.
  std::string itemIcon;
  /// Level at which the item is introduced.
  int32_t levelUnlock = 0;
  /// Localization keys of the item's tutorial and information texts.
  std::string tuto_key;
  std::string info_key;
};

}  // namespace game
