/*
 * Turns an ad placement into its reported name by using the enum value as an index into a table.
 */
#pragma once
// ActionShowAds: where an ad was shown; reported with its revenue (the names are wire names).

#include <array>
#include <string_view>

namespace game {

// Values must run from 0 without gaps, in the order of the name table; a new one also needs its
// name there and a larger array size.
enum class ActionShowAds {
  Banner_Impression = 0,
  BackToGame = 1,
  InterstitialFocus = 2,
  Shop_Free_Coin = 3,
  Daily_Reward_Extra = 4,
  Daily_Challenge_Play = 5,
  Booster_Hammer = 6,
  Booster_HoleStr = 7,
  Booster_Replay = 8,
  Booster_ScrewStr = 9,
  Booster_UndoStr = 10,
  Out_Of_Move = 11,
  Level_Complete = 12,
};

constexpr std::string_view ActionShowAdsText(ActionShowAds a) {
  constexpr std::array<std::string_view, 13> kNames = {
      "Banner_Impression", "BackToGame",       "InterstitialFocus", "Shop_Free_Coin",  "Daily_Reward_Extra",
      "Daily_Challenge_Play", "Booster_Hammer", "Booster_HoleStr",   "Booster_Replay",  "Booster_ScrewStr",
      "Booster_UndoStr",   "Out_Of_Move",      "Level_Complete"};
  const auto i = static_cast<size_t>(a);
  // A value outside the table gives empty text; a negative one becomes a huge index and fails the
  // same test.
  return i < kNames.size() ? kNames[i] : std::string_view();
}

}  // namespace game
