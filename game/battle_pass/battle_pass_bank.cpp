/*
 * Shows the saved bank progress and its coin value, redraws when the ticket or master pass item
 * changes while enabled, and sends a tap either to the claim or to the buy panel.
 */
#include "game/battle_pass/battle_pass_bank.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/frontend/haptics.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"

namespace game {

void BattlePassBank::OnEnable() {
  Refresh();
  m_items = ItemManager::OnItemValueChanged.Subscribe([this](ItemName n, int32_t, int32_t) {
    if (n == ItemName::BATTLE_PASS_TICKET || n == ItemName::BATTLE_PASS_VIP) Refresh();
  });
}

void BattlePassBank::OnDisable() {
  ItemManager::OnItemValueChanged.Unsubscribe(m_items);
  m_items = 0;
}

void BattlePassBank::Refresh() {
  const DataSaveModule& d = GameManager::dataSave();
  // At least 1, because the bar divides by it and the table may hold 0. The text shows progress
  // beyond the mark, while the bar stops at full.
  const int32_t full = std::max(1, BattlePassManager::rewardDB().bankFullReward);
  if (progressText) progressText->text = std::to_string(d.battlePasssBankProgress) + "/" + std::to_string(full);
  if (bar) bar->fillAmount = std::clamp(static_cast<float>(d.battlePasssBankProgress) / full, 0.0f, 1.0f);
  if (coinsText) coinsText->text = "+" + std::to_string(BattlePassManager::BankCoins());
  const bool ended = BattlePassManager::TimeStatus == BattlePassTimeStatus::WAITING_NEXT_SEASON ||
                     BattlePassManager::IsCompleteBattlePass();
  if (claimButton) claimButton->SetActive(BattlePassManager::IsBankClaimable());
  if (claimedMark) claimedMark->SetActive(ended && d.isClaimedBattlePassBank);
}

void BattlePassBank::OnClick() {
  Haptics::Tap();
  if (!BattlePassManager::IsBankClaimable()) return;
  // IsBankClaimable leaves the master pass out, so a player with a payable bank but no pass is
  // offered the pass here instead of a refused claim.
  if (!BattlePassManager::HasMasterPass()) {
    if (openBuyPanel) openBuyPanel();
    return;
  }
  BattlePassManager::ClaimBank(coinIcon);
  Refresh();
}

}  // namespace game
