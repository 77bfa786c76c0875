// The pure rules of the boosters: prices, ad placements, popup titles.
#include <gtest/gtest.h>

#include "game/boosters/game_in_booster.h"
#include "game/boosters/magic_ticket.h"
#include "game/boosters/ultilities_wexo.h"

namespace {

using game::ActionShowAds;

// The argument counts uses already made, so 0 prices the first use at 1 and 1 prices the second at
// 2. The price stays at 2 from there on, and a negative count such as -3 is priced like 0.
TEST(BoosterRules, ThePriceIsOneTicketForTheFirstUseAndTwoAfter) {
  const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 2}, {2, 2}, {7, 2}};
  for (auto [used, price] : cases) EXPECT_EQ(game::GameInBooster::PriceForUses(used), price) << used;
}

TEST(BoosterRules, EachBoosterHasItsAdPlacement) {
  // Names match by exact case: "hammerStr" finds its placement, while "HammerStr" and the empty
  // name fall back to Banner_Impression.
  const std::pair<const char*, ActionShowAds> cases[] = {
      {"hammerStr", ActionShowAds::Booster_Hammer},  {"holeStr", ActionShowAds::Booster_HoleStr},
      {"replay", ActionShowAds::Booster_Replay},     {"screwStr", ActionShowAds::Booster_ScrewStr},
      {"undoStr", ActionShowAds::Booster_UndoStr},   {"outofmove", ActionShowAds::Out_Of_Move},
      {"complete", ActionShowAds::Level_Complete},   {"HammerStr", ActionShowAds::Banner_Impression},
      {"", ActionShowAds::Banner_Impression}};
  for (auto [name, placement] : cases) EXPECT_EQ(game::UltilitiesWexo::ActionShowAdsString(name), placement) << name;
}

TEST(BoosterRules, PopupTitlesAreInTitleCase) {
  // A letter is raised at the start and after a space or hyphen, and the others are lowered, so
  // "MAGIC" gives "Magic". Accented letters inside a word must come through intact.
  const std::pair<const char*, const char*> cases[] = {{"MAGIC ticket", "Magic Ticket"},
                                                       {"ticket chest", "Ticket Chest"},
                                                       {"silver-ticket", "Silver-Ticket"},
                                                       {"Vé Ma thuật", "Vé Ma Thuật"},
                                                       {"", ""}};
  for (auto [in, out] : cases) EXPECT_EQ(game::MagicTicket::ConvertToTitleCase(in), out) << in;
}

}  // namespace
