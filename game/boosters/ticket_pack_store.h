#pragma once
// TicketPackStore: the door from the ticket popup's pack buttons to the purchase service. The purchase service
// plugs itself in; until one is plugged, a pack button says so in the log and buys nothing.

#include <string>

#include "engine/core/event.h"

namespace game {

class TicketPackStore {
 public:
  virtual ~TicketPackStore() = default;
  /// Starts buying the product (its `IAPProductIDName` text, "magic_ticket_10"); the outcome comes as OnPurchaseSuccess.
  virtual void BuyProduct(const std::string& product) = 0;
  /// The price as the store shows it ("$0.99"); empty when unknown.
  virtual std::string PriceText(const std::string& product) const = 0;

  /// The service plugs itself in (null unplugs).
  static void Plug(TicketPackStore* store);
  static void Unplug(TicketPackStore* store);
  static TicketPackStore* Current();
  /// Raised with the product's text after a purchase was granted.
  static engine::Event<const std::string&>& OnPurchaseSuccess();
  /// A pack button: buys through the plugged service; false (logged) when none is plugged.
  static bool Buy(const std::string& product);
};

}  // namespace game
