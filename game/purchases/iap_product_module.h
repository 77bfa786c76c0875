#pragma once
// IAPProductModule: one product of the catalogue — which product, how the store sells it, its price once the
// store has listed it, and the items a purchase grants.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/profile/item_reward_module.h"
#include "game/purchases/iap_product_id_name.h"
#include "game/purchases/product_type.h"
#include "game/purchases/purchase_store.h"

namespace game {

struct IAPProductModule {
  /// Position number in the catalogue; not read by the game's logic.
  int32_t index = 0;
  IAPProductIDName ProductName = IAPProductIDName::noads;
  ProductType productType = ProductType::Consumable;
  /// Localized price, from the store once it is ready.
  double priceNumber = 0;
  /// Localized price text, from the store; the placeholder until then.
  std::string price = "...";
  /// Carried, never read.
  int32_t vipPoint = 0;
  /// The local test store's listing price in US dollars.
  double storePrice = 0.99;
  /// Extra actions run after the grant.
  engine::Event<> OnPurchaseSuccess;
  /// The store's product once the store is ready.
  StoreProduct product;
  bool hasProduct = false;
  /// Items granted on purchase.
  std::vector<ItemRewardModule> Rewards;

  int32_t Index() const { return index; }
  /// The store identifier: the application identifier, ".", and the product's name.
  std::string productId() const;
};

}  // namespace game
