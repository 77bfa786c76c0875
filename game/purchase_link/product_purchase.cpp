/*
 * Forwards purchase requests by name to one installed callback and shares one completion event;
 * both live in function-local statics built on first use, so they work however early another
 * unit's static initialisation reaches them.
 */
#include "game/purchase_link/product_purchase.h"

#include "engine/core/log.h"

namespace game {
namespace {
ProductPurchase::Buy& Installed() {
  static ProductPurchase::Buy buy;
  return buy;
}
}  // namespace

void ProductPurchase::SetBuy(Buy buy) { Installed() = std::move(buy); }

bool ProductPurchase::HasStore() { return static_cast<bool>(Installed()); }

void ProductPurchase::Purchase(const std::string& productName) {
  if (!Installed()) {
    engine::Log::Warning("ProductPurchase: no store to buy " + productName);
    return;
  }
  Installed()(productName);
}

engine::Event<std::string>& ProductPurchase::OnPurchaseSuccess() {
  static engine::Event<std::string> e;
  return e;
}

}  // namespace game
