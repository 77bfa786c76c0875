/*
 * Turns a wallet change's source code into text; unlisted codes become decimal digits, so 7 gives
 * "7". A new enumerator needs its own case here.
 */
#include "game/profile/item_source_type.h"

namespace game {

std::string ItemSourceTypeText(ItemSourceType type) {
  switch (type) {
    case ItemSourceType::Purchase: return "Purchase";
    case ItemSourceType::Claim: return "Claim";
    case ItemSourceType::Exchange: return "Exchange";
    case ItemSourceType::Open_Chest: return "Open_Chest";
    case ItemSourceType::Reward_Video: return "Reward_Video";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace game
