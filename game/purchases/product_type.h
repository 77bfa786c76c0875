#pragma once
// ProductType: how the store sells a product (a consumable may be bought again; a non-consumable is owned once
// and handed back after a reinstall).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class ProductType : int32_t {
  Consumable = 0,
  NonConsumable = 1,
  Subscription = 2,
};

inline std::string ProductTypeText(ProductType t) {
  switch (t) {
    case ProductType::Consumable: return "Consumable";
    case ProductType::NonConsumable: return "NonConsumable";
    case ProductType::Subscription: return "Subscription";
  }
  return std::to_string(static_cast<int32_t>(t));
}

inline std::optional<ProductType> ProductTypeFromText(std::string_view text) {
  for (ProductType t : {ProductType::Consumable, ProductType::NonConsumable, ProductType::Subscription})
    if (text == ProductTypeText(t)) return t;
  return std::nullopt;
}

}  // namespace game
