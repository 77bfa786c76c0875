/*
 * Binds one catalogue product to a button. Start finds the price label, subscribes to the
 * store-ready event and the button's click, then selects the configured product. SetProduct and
 * the store-ready event both end in Fill, which looks the product up again and writes its price
 * and rewards, and a click passes the product name to the purchase unit.
 */
#include "game/purchases/lum_in_app_purchase_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/profile/item_reward_ui.h"
#include "game/purchases/lum_in_app_purchase.h"

namespace game {

void LumInAppPurchaseButton::Start() {
  m_started = true;
  m_init = LumInAppPurchase::OnInitializeSuccess.Subscribe([this](IAPProductIDName) { Fill(); });
  m_success = LumInAppPurchase::OnPurchaseSuccess.Subscribe([](IAPProductIDName) {});
  // Even with useCustomText set, a null tPrice falls back to the first text label found.
  if (!useCustomText || tPrice == nullptr) {
    std::vector<engine::ui::Text*> labels = gameObject()->GetComponentsInChildren<engine::ui::Text>(true);
    if (!labels.empty()) tPrice = labels.front();
  }
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    m_click = button->onClick.Subscribe([this] { OnClick(); });
  // Runs after the label search because it fills at once, and Fill writes the price through
  // tPrice.
  SetProduct(ProductName);
}

void LumInAppPurchaseButton::OnDestroy() {
  // The handles get their values in Start, so without it there is nothing to unsubscribe. After
  // it, the static events outlive this component and their handlers capture this, so they have to
  // be removed here.
  if (!m_started) return;
  LumInAppPurchase::OnInitializeSuccess.Unsubscribe(m_init);
  LumInAppPurchase::OnPurchaseSuccess.Unsubscribe(m_success);
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) button->onClick.Unsubscribe(m_click);
}

void LumInAppPurchaseButton::SetProduct(IAPProductIDName name) {
  ProductName = name;
  product = LumInAppPurchase::GetProduct(name);
  Fill();
}

void LumInAppPurchaseButton::Fill() {
  product = LumInAppPurchase::GetProduct(ProductName);
  if (!product) {
    if (tPrice) tPrice->text = "";
    return;
  }
  if (tPrice) tPrice->text = product->price;
  for (ItemRewardUI* view : Rewards) {
    if (!view) continue;
    for (const ItemRewardModule& r : product->Rewards)
      if (r.name == view->itemName) view->SetReward(r);
  }
}

void LumInAppPurchaseButton::OnClick() {
  if (!product) return;
  if (LumInAppPurchase* unit = LumInAppPurchase::instance) unit->BuyProduct(ProductName);
}

}  // namespace game
