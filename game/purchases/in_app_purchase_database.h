#pragma once
// InAppPurchaseDatabase: the product catalogue, read from the resource "Purchases\InAppPurchaseDatabase" — which
// products exist, their store types, test prices and reward lists.

#include <deque>
#include <string>
#include <string_view>

#include "game/purchases/iap_product_module.h"

namespace game {

class InAppPurchaseDatabase {
 public:
  /// The catalogue resource path.
  static constexpr const char* kResourcePath = "Purchases\\InAppPurchaseDatabase";
  /// The application identifier that begins every store identifier.
  static constexpr const char* kApplicationIdentifier = "com.screwfall.game";

  /// The products in catalogue order (a deque, so entries keep their address when one is added).
  std::deque<IAPProductModule> Products;

  /// Reads the catalogue text. An entry that does not read (unknown product, type or item, a negative amount) is
  /// skipped with a log line; text that is not a catalogue gives an empty catalogue. Never throws.
  static InAppPurchaseDatabase Parse(std::string_view text, std::string_view context = "InAppPurchaseDatabase");
  /// Loads the shipped catalogue; empty (logged) when it is missing.
  static InAppPurchaseDatabase Load();
};

}  // namespace game
