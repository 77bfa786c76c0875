#pragma once
// ProductTitle: the name a player reads for a product, as a localization key and its parameters.

#include <string>
#include <vector>

#include "game/purchases/iap_product_id_name.h"

namespace game {

struct ProductTitle {
  std::string key;
  std::vector<std::string> parameters;

  static ProductTitle Of(IAPProductIDName name);
  /// The title in the current language.
  static std::string Text(IAPProductIDName name);
};

}  // namespace game
