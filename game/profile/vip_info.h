#pragma once
// VipInfo: the saved state of one VIP subscription kind.

#include <cstdint>

#include "game/profile/vip_type.h"

namespace game {

struct VipInfo {
  /// The kind.
  VipType viptype = VipType::NONE;
  /// Local date-time the current subscription began, ticks.
  int64_t timeStart = 0;
  /// Local date-time it ends, ticks.
  int64_t timeEnd = 0;
  /// Days shown as remaining; one less at each new day.
  int32_t remainDay = 0;
  /// Today's daily reward of this kind was claimed.
  bool dayClaimed = false;

  template <class V>
  void Fields(V& v) {
    v("viptype", viptype);
    v("timeStart", timeStart);
    v("timeEnd", timeEnd);
    v("remainDay", remainDay);
    v("dayClaimed", dayClaimed);
  }
};

}  // namespace game
