/*
 * Displays one ladder step and pays it out, either from the claim button or when a purchase of its
 * product succeeds. Show binds the item to a step; both routes then check IsNext and end in Pay,
 * which grants the rewards and raises the event that lets the ladder advance. Items marked
 * isPrefabItem are for display and take part in neither route.
 */
#include "game/spring_treasure/spring_treasure_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/haptics.h"
#include "game/profile/item_manager.h"
#include "game/profile/item_reward_ui.h"
#include "game/purchase_link/product_purchase.h"
#include "game/spring_treasure/spring_treasure_manager.h"

namespace game {

void SpringTreasureItem::Show(int id, const SpringTreasureDataModule& step, int next) {
  itemID = id;
  isIAP = step.isIAP;
  iapProduct = step.productName;
  Rewards = step.rewards;
  for (size_t i = 0; i < ItemRewardUIs.size(); ++i) {
    ItemRewardUI* ui = ItemRewardUIs[i];
    if (!ui) continue;
    ui->gameObject()->SetActive(i < Rewards.size());
    if (i < Rewards.size()) {
      ui->SetReward(Rewards[i]);
      Rewards[i].iIcon = ui->image;  // the flying effect starts from the shown icon
    }
  }
  // With next at 3, step 4 is locked, step 2 is ticked and step 3 is neither. Taken steps keep an
  // enabled button, but IsNext refuses the click.
  const bool locked = id > next;
  if (icLock) icLock->SetActive(locked);
  if (icTick) icTick->SetActive(id < next);
  if (bClaim) {
    bClaim->gameObject()->SetActive(!isIAP);
    bClaim->SetInteractable(!locked);
  }
  if (bIAP) {
    bIAP->gameObject()->SetActive(isIAP);
    bIAP->SetInteractable(!locked);
  }
  if (tStep) tStep->text = std::to_string(id + 1);
}

// Asks for the current step at the moment of the call, not the one given to Show, so an item drawn
// before the ladder moved cannot pay.
bool SpringTreasureItem::IsNext() const { return itemID >= 0 && itemID == SpringTreasureManager::CurrentID(); }

void SpringTreasureItem::OnClickClaim() {
  Haptics::Tap();
  if (isPrefabItem || isIAP || !IsNext()) return;
  Pay();
}

void SpringTreasureItem::OnClickIAP() {
  if (isPrefabItem || !isIAP || !IsNext()) return;
  // This only starts the purchase; the rewards wait for the success event handled in OnEnable.
  ProductPurchase::Purchase(iapProduct);
}

void SpringTreasureItem::Pay() {
  engine::Log::Info("Nhận thưởng " + gameObject()->name());
  ItemManager::RaiseItemWithEffect(Rewards, nullptr, "Spring_Treasure_" + std::to_string(itemID),
                                   isIAP ? ItemSourceType::Purchase : ItemSourceType::Claim);
  // Raised after the rewards are handed over, because the popup's listener calls Show again and
  // can bind this item to another step.
  SpringTreasureManager::OnRewardItem().Raise(itemID);
}

void SpringTreasureItem::OnEnable() {
  // A non-zero handle means the item is already subscribed, so enabling it again does not add a
  // second listener.
  if (isPrefabItem || m_purchase) return;
  m_purchase = ProductPurchase::OnPurchaseSuccess().Subscribe([this](const std::string& product) {
    // Only the next step pays: the same product may stand on a later, still locked step too.
    if (isIAP && product == iapProduct && !isPrefabItem && gameObject()->activeInHierarchy() && IsNext()) Pay();
  });
}

void SpringTreasureItem::OnDisable() {
  ProductPurchase::OnPurchaseSuccess().Unsubscribe(m_purchase);
  // Clearing the handle lets the next OnEnable subscribe again.
  m_purchase = 0;
}

}  // namespace game
