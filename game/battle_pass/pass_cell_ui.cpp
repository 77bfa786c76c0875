/*
 * Draws one pass level from the manager's current state and handles the tap that buys its missing
 * tickets. Refresh keeps no copy of what it read, so it must be called again when the level,
 * tickets, coins or claims change.
 */
#include "game/battle_pass/pass_cell_ui.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle_pass/battle_pass_item.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/frontend/haptics.h"
#include "game/profile/item_manager.h"

namespace game {

// At level 3 with 30 of 40 tickets, row 2 gives 1, row 3 gives 0.75 and row 4 gives 0. A need of 0
// leaves the current row empty and avoids the division.
float PassCellUI::BarFill(int32_t row, int32_t level, int32_t tickets, int32_t need) {
  if (row < level) return 1.0f;
  if (row > level || need <= 0) return 0.0f;
  return std::clamp(static_cast<float>(tickets) / static_cast<float>(need), 0.0f, 1.0f);
}

void PassCellUI::Refresh() {
  const int32_t L = BattlePassManager::Level();
  if (levelLabel) levelLabel->text = std::to_string(row);
  if (bar)
    bar->fillAmount =
        BarFill(row, L, BattlePassManager::Tickets(), BattlePassManager::BattlePassTicketPerLevel(row).value_or(0));
  if (freeItem) freeItem->Refresh();
  if (vipItem) vipItem->Refresh();
  // Rows other than L get price 0, which also hides their button.
  const int32_t price = row == L ? BattlePassManager::TicketPrice() : 0;
  if (buyButton) buyButton->SetActive(price > 0);
  if (priceText) {
    priceText->text = std::to_string(price);
    priceText->color = ItemManager::GetItemValue(ItemName::COIN) >= price ? kAffordable : kTooDear;
  }
}

void PassCellUI::SetHighlight(bool on) {
  if (highlight) highlight->gameObject()->SetActive(on);
}

void PassCellUI::OnClickBuy() {
  Haptics::Tap();
  // The season may have ended since the last draw, so the status is recomputed before it is
  // tested.
  BattlePassManager::InitTimeStatus();
  if (BattlePassManager::TimeStatus == BattlePassTimeStatus::WAITING_NEXT_SEASON) return;
  if (ItemManager::GetItemValue(ItemName::COIN) < BattlePassManager::TicketPrice()) {
    if (openShop) openShop();
    return;
  }
  BattlePassManager::BuyMissingTickets(row);
}

}  // namespace game
