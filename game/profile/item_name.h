#pragma once
// ItemName: every kind of thing the player owns; the numbers are stored in saves and the names go to analytics.

#include <array>
#include <cstdint>
#include <string>

namespace game {

enum class ItemName : int32_t {
  TICKET_MAGIC = 0,
  TICKET_SILVER = 1,
  COIN = 2,
  BATTLE_PASS_TICKET = 3,
  BATTLE_PASS_LEVEL = 4,
  SCREW_ID = 5,
  BACKGROUND_ID = 6,
  LEVEL_CHEST = 7,
  BATTLE_PASS_VIP = 8,
  LUCKY_SPIN_PROCESS = 9,
  VIP = 10,
  DAILY_QUEST_BADGE = 11,
  BOARD_ID = 12,
};

/// Number of item names.
inline constexpr int32_t kItemNameCount = 13;

/// Every item name in enumeration order.
inline constexpr std::array<ItemName, kItemNameCount> kAllItemNames = {
    ItemName::TICKET_MAGIC,     ItemName::TICKET_SILVER,      ItemName::COIN,
    ItemName::BATTLE_PASS_TICKET, ItemName::BATTLE_PASS_LEVEL, ItemName::SCREW_ID,
    ItemName::BACKGROUND_ID,    ItemName::LEVEL_CHEST,        ItemName::BATTLE_PASS_VIP,
    ItemName::LUCKY_SPIN_PROCESS, ItemName::VIP,              ItemName::DAILY_QUEST_BADGE,
    ItemName::BOARD_ID,
};

/// The enumerator's name ("COIN"); the decimal code for a value outside the table.
std::string ItemNameText(ItemName name);

}  // namespace game
