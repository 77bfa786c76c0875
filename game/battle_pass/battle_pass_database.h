#pragma once
// BattlePassDatabase: the season's table — length, bank mark and one reward row per pass level — read from
// "BattlePass\BattlePassDatabase" with a built-in table when that cannot be used.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle_pass/battle_pass_reward_module.h"
#include "game/profile/date_time.h"

namespace game {

struct BattlePassDatabase {
  static constexpr const char* kResourcePath = "BattlePass\\BattlePassDatabase";
  /// "dd/MM/yyyy"; read by DateStartEvent only (the seasons anchor on the first start).
  std::string DateStart = "01/01/2025";
  /// Days of a season.
  int32_t eventTimeInDays = 15;
  /// Tickets shown as the pass bank's full mark.
  int32_t bankFullReward = 20000;
  std::vector<BattlePassRewardModule> Rewards;

  template <class V>
  void Fields(V& v) {
    v("DateStart", DateStart);
    v("eventTimeInDays", eventTimeInDays);
    v("bankFullReward", bankFullReward);
    v("Rewards", Rewards);
  }

  /// DateStart as a date; 0001-01-01 (and a log line) when it does not read.
  DateTime DateStartEvent() const;
  /// The table shipped in the code: 21 levels, used when the resource is missing or broken.
  static BattlePassDatabase BuiltIn();
  /// Reads a table; a text that does not read, or a season shorter than a day, gives the built-in table (logged).
  static BattlePassDatabase FromText(std::string_view text);
  /// The shipped resource, else the built-in table (logged).
  static BattlePassDatabase Load();
};

}  // namespace game
