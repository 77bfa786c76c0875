#pragma once
// ItemSourceType: where a wallet change came from, as analytics reports it.

#include <cstdint>
#include <string>

namespace game {

enum class ItemSourceType : int32_t {
  Purchase = 0,
  Claim = 1,
  Exchange = 2,
  Open_Chest = 3,
  Reward_Video = 4,
};

/// The enumerator's name ("Open_Chest"); the decimal code for a value outside the table.
std::string ItemSourceTypeText(ItemSourceType type);

}  // namespace game
