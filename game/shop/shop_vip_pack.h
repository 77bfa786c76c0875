#pragma once
// ShopVIPPack: the shop cell of one VIP kind — a buy button while it does not run; while it runs the days left
// and the daily claim of 3 silver + 3 magic tickets.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/vip_type.h"
#include "game/purchases/iap_product_id_name.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ShopVIPPack : public engine::Component {
 public:
  VipType vipType = VipType::VIP7;
  IAPProductIDName product = IAPProductIDName::vip_7_days;
  engine::GameObject* purchaseButton = nullptr;
  engine::ui::Button* claimButton = nullptr;
  engine::ui::Text* claimText = nullptr;
  engine::ui::Text* status = nullptr;

  void Redraw();
  void OnClickClaim();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ShopVIPPack"; }

 private:
  engine::EventHandle m_success = 0;
};

}  // namespace game
