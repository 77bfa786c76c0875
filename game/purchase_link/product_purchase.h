#pragma once
// ProductPurchase: the door the live events buy through (the spin's second wheel, the treasure's bought steps).
// The purchase service installs its buy here and announces each completed purchase; with none installed a buy is
// refused with a log line and nothing is paid.

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace game {

class ProductPurchase {
 public:
  /// Starts a purchase of a product by its name ("extra_spin", "endless_1", ...).
  using Buy = std::function<void(const std::string& productName)>;
  /// Installs the store's buy; an empty function removes it.
  static void SetBuy(Buy buy);
  static bool HasStore();
  /// Asks the store for the product; without a store logs "ProductPurchase: no store to buy <name>".
  static void Purchase(const std::string& productName);
  /// Raised by the store with the product's name once a purchase is paid and verified.
  static engine::Event<std::string>& OnPurchaseSuccess();
};

}  // namespace game
