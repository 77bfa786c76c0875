/*
 * Looks a name up in a small fixed table and returns the ad placement paired with it.
 */
#include "game/boosters/ultilities_wexo.h"

#include <array>
#include <utility>

namespace game {

ActionShowAds UltilitiesWexo::ActionShowAdsString(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, ActionShowAds>, 7> kPlacements{{
      {"hammerStr", ActionShowAds::Booster_Hammer},
      {"holeStr", ActionShowAds::Booster_HoleStr},
      {"replay", ActionShowAds::Booster_Replay},
      {"screwStr", ActionShowAds::Booster_ScrewStr},
      {"undoStr", ActionShowAds::Booster_UndoStr},
      {"outofmove", ActionShowAds::Out_Of_Move},
      {"complete", ActionShowAds::Level_Complete},
  }};
  for (const auto& [key, placement] : kPlacements)
    if (key == name) return placement;
  // The match is exact and case-sensitive: "undoStr" gives Booster_UndoStr, while "undo",
  // "UndoStr" or an empty name ends up here.
  return ActionShowAds::Banner_Impression;
}

}  // namespace game
