/*
 * Converts product codes to their names and back through one table, where a name's position is its
 * code.
 */
#include "game/purchases/iap_product_id_name.h"

namespace game {
namespace {
// The order must follow the enumerator numbers: vip_7_days is code 9 and so the tenth entry. A
// list that is too short still compiles and leaves null pointers at its end.
constexpr std::array<const char*, kIAPProductCount> kNames = {
    "noads",           "noads_pack",       "starter_pack",     "endless_1",        "endless_2",
    "endless_3",       "master_pass",      "extra_spin",       "vip_3_days",       "vip_7_days",
    "vip_30_days",     "bag_bundle",       "barrow_bundle",    "magic_ticket_10",  "magic_ticket_30",
    "magic_ticket_60", "magic_ticket_130", "magic_ticket_250", "magic_ticket_600", "silver_ticket_15",
    "silver_ticket_45", "silver_ticket_90"};
}  // namespace

std::string IAPProductIDNameText(IAPProductIDName name) {
  const auto i = static_cast<int32_t>(name);
  if (i < 0 || i >= kIAPProductCount) return std::to_string(i);
  return kNames[static_cast<size_t>(i)];
}

std::optional<IAPProductIDName> IAPProductIDNameFromText(std::string_view text) {
  for (int32_t i = 0; i < kIAPProductCount; ++i)
    if (text == kNames[static_cast<size_t>(i)]) return static_cast<IAPProductIDName>(i);
  return std::nullopt;
}

}  // namespace game
