#pragma once
// VipType: the VIP subscription kinds; the numbers are stored in saves.

#include <cstdint>

namespace game {

enum class VipType : int32_t {
  NONE = 0,
  VIP7 = 1,
  VIP30 = 2,
  VIP3 = 3,
};

/// Length of a kind in days (0 for NONE and unknown codes).
inline constexpr int32_t VipDays(VipType type) {
  switch (type) {
    case VipType::VIP7: return 7;
    case VipType::VIP30: return 30;
    case VipType::VIP3: return 3;
    default: return 0;
  }
}

}  // namespace game
