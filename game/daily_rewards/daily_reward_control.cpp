/*
 * Runs the free daily claim and the video bonus on flags kept in the saved profile. Both paths
 * look up today's card, set the login quest, pay through ItemManager, set their flags and end in
 * Finish. A bonus after the claim pays just a ticket; a bonus taken first pays the card as well
 * and uses up the free claim. The current day is read here but not moved on.
 */
#include "game/daily_rewards/daily_reward_control.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/lum_ads.h"
#include "game/daily_rewards/daily_reward_card.h"
#include "game/frontend/haptics.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/services/lum_game.h"

namespace game {
namespace {
// The flying ticket starts from the card's first shown reward icon.
engine::Drawable* FirstIcon(const DailyRewardCard* card) {
  const bool reset = GameManager::dataSave().isResetDaily;
  const std::vector<ItemRewardModule>& r = card->RewardsNow(reset);
  return r.empty() ? nullptr : r.front().iIcon;
}
}  // namespace

engine::Event<bool>& DailyRewardControl::OnAskNotificationPermission() {
  // Built on first use and shared by every control, so a listener can subscribe before any control
  // exists.
  static engine::Event<bool> e;
  return e;
}

// Matches on the card's _id, not its place in Cards. With no match it returns null, and both claim
// paths then pay nothing.
DailyRewardCard* DailyRewardControl::CurrentRewardCard() const {
  const int d = GameManager::dataSave().currentDailyDay;
  for (DailyRewardCard* c : Cards)
    if (c && c->_id == d) return c;
  return nullptr;
}

void DailyRewardControl::Draw() {
  const DataSaveModule& s = GameManager::dataSave();
  for (DailyRewardCard* c : Cards)
    if (c) c->Draw(s.currentDailyDay, s.claimToday, s.isResetDaily);
  if (bClaim) bClaim->gameObject()->SetActive(!s.claimToday);
  if (bClaimExtra) bClaimExtra->gameObject()->SetActive(!s.claimExtraToday);
}

void DailyRewardControl::PayCard(DailyRewardCard* card) {
  const bool reset = GameManager::dataSave().isResetDaily;
  ItemManager::RaiseItemWithEffect(card->RewardsNow(reset), nullptr, "Daily_Reward_" + std::to_string(card->_id),
                                   ItemSourceType::Claim, card->PaysFirstTime(reset) ? "First_Time" : "");
}

// The claim flags must be set before this runs: Draw hides the buttons by them, onClaimed redraws
// from them and SaveData comes last to store them.
void DailyRewardControl::Finish() {
  Draw();
  if (onClaimed) onClaimed();
  GameManager::SaveData();
}

void DailyRewardControl::OnClickClaim() {
  Haptics::Tap();
  DailyRewardCard* card = CurrentRewardCard();
  DataSaveModule& s = GameManager::dataSave();
  if (!card || s.claimToday) return;
  DailyQuestManager::SetDailyQuestValue(DailyQuestType::LOGIN_GAME, 1);
  PayCard(card);
  s.claimToday = true;
  Finish();
  OnAskNotificationPermission().Raise(true);
}

void DailyRewardControl::OnClickClaimExtra() {
  Haptics::Tap();
  if (!CurrentRewardCard() || GameManager::dataSave().claimExtraToday) return;
  LumAds* ads = LumGame::Get<LumAds>();
  if (!ads) return;  // no ad manager: the same as no video
  // The control can be destroyed while the video plays. The weak token lets the callback see that
  // and leave `this` alone.
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  ads->ShowRewardVideo([this, alive] {
    if (!alive.expired()) BonusAfterVideo();
  }, [] {}, ActionShowAds::Daily_Reward_Extra);
}

void DailyRewardControl::BonusAfterVideo() {
  DataSaveModule& s = GameManager::dataSave();
  DailyRewardCard* card = CurrentRewardCard();
  if (!card || s.claimExtraToday) return;  // a second close of one video pays nothing more
  DailyQuestManager::SetDailyQuestValue(DailyQuestType::LOGIN_GAME, 1);
  // Tested before both flags are set below. Set earlier, claimToday would always read true here
  // and the unclaimed card would go unpaid.
  if (s.claimToday) {
    ItemManager::RaiseItemWithEffect(ItemName::TICKET_MAGIC, 1, FirstIcon(card), nullptr,
                                     "Daily_Reward_Bonus" + std::to_string(s.currentDailyDay),
                                     ItemSourceType::Reward_Video);
  } else {
    PayCard(card);
    const std::vector<ItemRewardModule>& normal = card->Rewards;
    engine::Drawable* from = normal.empty() ? nullptr : normal.front().iIcon;
    ItemManager::RaiseItemWithEffect(ItemName::TICKET_MAGIC, 1, from, nullptr, "Daily_Reward_Bonus",
                                     ItemSourceType::Reward_Video);
    OnAskNotificationPermission().Raise(true);
  }
  s.claimToday = s.claimExtraToday = true;
  Finish();
}

std::vector<ItemRewardModule> DailyRewardControl::DefaultRewards(int day) {
  switch (day) {
    case 0: return {{nullptr, ItemName::COIN, 50}};
    case 1: return {{nullptr, ItemName::TICKET_SILVER, 2}};
    case 2: return {{nullptr, ItemName::COIN, 100}};
    case 3: return {{nullptr, ItemName::TICKET_MAGIC, 1}};
    case 4: return {{nullptr, ItemName::COIN, 150}};
    case 5: return {{nullptr, ItemName::TICKET_SILVER, 4}};
    // Day 6 lands here, and so would any index outside 0 to 5.
    default: return {{nullptr, ItemName::COIN, 300}, {nullptr, ItemName::TICKET_MAGIC, 2}};
  }
}

std::vector<ItemRewardModule> DailyRewardControl::DefaultRewardsFirstTime(int day) {
  // These amounts replace the normal ones and are not added to them: day 0 gives 200 coins in
  // place of 50. A card left with an empty set pays its normal rewards in the first cycle too.
  switch (day) {
    case 0: return {{nullptr, ItemName::COIN, 200}};
    case 3: return {{nullptr, ItemName::TICKET_MAGIC, 3}};
    case 6: return {{nullptr, ItemName::COIN, 500}, {nullptr, ItemName::TICKET_MAGIC, 5}};
    default: return {};
  }
}

}  // namespace game
