/*
 * Turns an item code into its name through a table ordered like the enumeration; a code outside 0
 * to 12, such as 13, comes back as decimal text.
 */
#include "game/profile/item_name.h"

namespace game {

std::string ItemNameText(ItemName name) {
  static constexpr const char* kNames[kItemNameCount] = {
      "TICKET_MAGIC",  "TICKET_SILVER",   "COIN", "BATTLE_PASS_TICKET", "BATTLE_PASS_LEVEL",
      "SCREW_ID",      "BACKGROUND_ID",   "LEVEL_CHEST", "BATTLE_PASS_VIP", "LUCKY_SPIN_PROCESS",
      "VIP",           "DAILY_QUEST_BADGE", "BOARD_ID",
  };
  const auto code = static_cast<int32_t>(name);
  if (code >= 0 && code < kItemNameCount) return kNames[code];
  return std::to_string(code);
}

}  // namespace game
