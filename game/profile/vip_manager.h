#pragma once
// VIPManager: the three VIP subscription kinds kept in the save record — whether one runs, buying (a running kind
// runs longer), and the daily 3 silver + 3 magic tickets each running kind pays once per day. The game clock
// decides; a clock set back never adds days or claims (new days only come when the date passes the last one seen).

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/event.h"
#include "game/profile/vip_info.h"

namespace engine {
class Drawable;
}

namespace game {

class VIPManager {
 public:
  /// Tickets of each kind in a day's reward.
  static constexpr int32_t kDailySilver = 3, kDailyMagic = 3;

  /// Every kind (NONE included) → its entry in the live save record; rebuilt when the record is replaced.
  static const std::map<VipType, VipInfo*>& VIPsDict();
  /// Raised after a day's reward of a kind was claimed.
  static engine::Event<VipType> OnClaimDailyReward;

  /// The saved list holds one entry per kind (missing ones are appended, never active); VIPsDict points at them.
  static void Setup();
  /// The kind runs now: timeStart ≤ now < timeEnd.
  static bool IsVIP(VipType type);
  /// Any of VIP3, VIP7, VIP30 runs (no ads while so).
  static bool IsVIP();
  /// The kind's entry (null only before the save record is loaded).
  static VipInfo* GetVIPInfo(VipType type);
  /// A bought kind: a running one (or one whose end still lies ahead of a clock set back) ends that many days
  /// later; otherwise a fresh subscription starts now. Saves.
  static void AddVIP(VipType type);
  /// Running and today's reward not yet claimed.
  static bool CanClaimDailyReward(VipType type);
  /// Claims today's reward of a kind: 3 silver then 3 magic tickets, in the wallet and the store at once, then
  /// shown flying to `imgEnd` (or the counters on screen). False when it cannot be claimed.
  static bool ClaimDailyReward(VipType type, engine::Drawable* imgEnd = nullptr);
  static void ResetDailyClaimed(VipType type);
  /// The new-day step: every kind may be claimed again and counts one day less (never below 0).
  static void ResetAllDailyClaimed();
  /// The kind's name ("VIP7").
  static std::string VipTypeText(VipType type);
};

}  // namespace game
