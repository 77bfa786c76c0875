/*
 * Draws one day's card and tells the claim which reward set to pay. Draw also ties each reward to
 * the widget showing it, so RewardsNow has its icons only after a draw.
 */
#include "game/daily_rewards/daily_reward_card.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/profile/item_reward_ui.h"
#include "game/services/localize_manager.h"

namespace game {
namespace {
void Fill(std::vector<ItemRewardModule>& rewards, const std::vector<ItemRewardUI*>& uis) {
  for (size_t i = 0; i < uis.size(); ++i) {
    if (!uis[i]) continue;
    uis[i]->gameObject()->SetActive(i < rewards.size());
    // Widgets beyond the set are hidden; rewards beyond the widgets are still paid but get no icon
    // here.
    if (i >= rewards.size()) continue;
    uis[i]->SetReward(rewards[i]);
    rewards[i].iIcon = uis[i]->image;
  }
}
}  // namespace

const std::vector<ItemRewardModule>& DailyRewardCard::RewardsNow(bool isResetDaily) const {
  return PaysFirstTime(isResetDaily) ? RewardsFirstTime : Rewards;
}

void DailyRewardCard::Draw(int d, bool c, bool isResetDaily) {
  // With d = 2 unclaimed, cards 0 and 1 are marked and card 2 is outlined; once claimed, card 2 is
  // marked too.
  if (outlineGO) outlineGO->SetActive(Highlight(_id, d, c));
  if (claimedGO) claimedGO->SetActive(ClaimedMark(_id, d, c));
  if (tDayText) tDayText->text = LocalizeManager::GetText("day_x", _id + 1);
  const bool first = PaysFirstTime(isResetDaily);
  if (groupRewardFirstTime) groupRewardFirstTime->SetActive(first);
  if (groupRewardNormal) groupRewardNormal->SetActive(!first);
  Fill(Rewards, normalUIs);
  Fill(RewardsFirstTime, firstTimeUIs);
}

}  // namespace game
