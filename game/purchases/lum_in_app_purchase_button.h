#pragma once
// LumInAppPurchaseButton: turns a button into a buy button for one product — it shows the product's price (the
// placeholder until the store is ready) and its reward lines, and a tap buys it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/purchases/iap_product_id_name.h"

namespace engine::ui {
class Text;
}

namespace game {

struct IAPProductModule;
class ItemRewardUI;

class LumInAppPurchaseButton : public engine::Component {
 public:
  IAPProductIDName ProductName = IAPProductIDName::noads;
  /// Explicit price label; otherwise the first text label among the button's children.
  bool useCustomText = false;
  engine::ui::Text* tPrice = nullptr;
  /// Reward views: each shows the product's reward of the same item.
  std::vector<ItemRewardUI*> Rewards;
  /// The product looked up (null when the catalogue has no such product: no price, a tap does nothing).
  IAPProductModule* product = nullptr;

  /// Switches to another product and fills again.
  void SetProduct(IAPProductIDName name);
  /// Writes the price and the reward lines.
  void Fill();
  void OnClick();

  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LumInAppPurchaseButton"; }

 private:
  engine::EventHandle m_init = 0, m_success = 0, m_click = 0;
  bool m_started = false;
};

}  // namespace game
