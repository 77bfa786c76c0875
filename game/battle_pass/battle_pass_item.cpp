/*
 * Draws one reward row entry from the pass state and, on a tap, claims it or explains the refusal,
 * redrawing itself only after the claim path.
 */
#include "game/battle_pass/battle_pass_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/frontend/haptics.h"
#include "game/profile/item_manager.h"

namespace game {

void BattlePassItem::Refresh() {
  const auto& rows = BattlePassManager::rewardDB().Rewards;
  // A level outside the table leaves the cell as it was last drawn.
  if (level < 0 || level >= static_cast<int32_t>(rows.size())) return;
  const BattlePassRewardLine& line = isVIP ? rows[static_cast<size_t>(level)].VIPReward : rows[static_cast<size_t>(level)].FreeReward;
  if (icon)
    if (const ItemModule* item = ItemManager::GetItem(line.name); item && !item->itemIcon.empty()) icon->SetSprite(item->itemIcon);
  if (amount) amount->text = "x" + std::to_string(line.value);
  const bool claimed = BattlePassManager::GetBattlePassRewardStatus(level, isVIP);
  const bool locked = isVIP && !BattlePassManager::HasMasterPass();
  if (claimButton) claimButton->SetActive(BattlePassManager::CanClaim(level, isVIP));
  if (claimedMark) claimedMark->SetActive(claimed);
  if (lockMark) lockMark->SetActive(locked);
}

void BattlePassItem::OnClick() {
  Haptics::Tap();
  // A locked master reward opens the buy panel first. The claim call below still runs, but its own
  // CanClaim check stops it before anything is paid or marked.
  if (!BattlePassManager::CanClaim(level, isVIP)) {
    if (isVIP && !BattlePassManager::HasMasterPass() && openBuyPanel) openBuyPanel();
    BattlePassManager::ClaimReward(level, isVIP);  // refused: logs why
    return;
  }
  BattlePassManager::ClaimReward(level, isVIP, icon);
  Refresh();
}

}  // namespace game
