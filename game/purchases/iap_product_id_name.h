#pragma once
// IAPProductIDName: the game's in-app products; the enumerator names are the last part of the store identifiers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class IAPProductIDName : int32_t {
  noads = 0,
  noads_pack = 1,
  starter_pack = 2,
  endless_1 = 3,
  endless_2 = 4,
  endless_3 = 5,
  master_pass = 6,
  extra_spin = 7,
  vip_3_days = 8,
  vip_7_days = 9,
  vip_30_days = 10,
  bag_bundle = 11,
  barrow_bundle = 12,
  magic_ticket_10 = 13,
  magic_ticket_30 = 14,
  magic_ticket_60 = 15,
  magic_ticket_130 = 16,
  magic_ticket_250 = 17,
  magic_ticket_600 = 18,
  silver_ticket_15 = 19,
  silver_ticket_45 = 20,
  silver_ticket_90 = 21,
};

inline constexpr int32_t kIAPProductCount = 22;

/// "noads"; the decimal code for a value outside the list.
std::string IAPProductIDNameText(IAPProductIDName name);
/// The product of an enumerator name, or none.
std::optional<IAPProductIDName> IAPProductIDNameFromText(std::string_view text);

}  // namespace game
