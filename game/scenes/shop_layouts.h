#pragma once
// ShopLayouts: the pieces the shop page and the offer popups share — a product cell with its buy button, a VIP
// cell — and the shop page itself.

#include <string>

#include "engine/core/math.h"
#include "game/purchases/iap_product_id_name.h"

namespace engine {
class Transform;
}

namespace game {

class ShopControl;
class ShopVIPPack;

class ShopLayouts {
 public:
  /// A product cell at `y` (top of the cell, canvas units below the parent's top): icon, title, reward line, and a
  /// buy button ("btn_buy_<product>") showing the price.
  static void ProductCell(engine::Transform* parent, IAPProductIDName product, float y, float width = 960);
  /// A VIP cell: title, status, buy ("btn_buy_<product>") and claim ("btn_vip_claim_<kind>") buttons.
  static ShopVIPPack* VipCell(engine::Transform* parent, IAPProductIDName product, float y, float width = 960);
  /// Fills the shop page of the home strip.
  static ShopControl* BuildShopPage(engine::Transform* page);
};

}  // namespace game
