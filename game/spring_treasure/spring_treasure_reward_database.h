#pragma once
// SpringTreasureRewardDatabase: the treasure ladder in order, with the event's advertised dates.

#include <string>
#include <vector>

#include "game/profile/date_time.h"
#include "game/spring_treasure/spring_treasure_data_module.h"

namespace game {

struct SpringTreasureRewardDatabase {
  std::vector<SpringTreasureDataModule> Datas = DefaultLadder();
  /// "dd/MM/yyyy"; shown dates only, the event's own dates come from the weekly cycle.
  std::string DateStart = "01/03/2027";
  std::string DateEnd = "31/05/2027";
  DateTime DateStartEvent() const { return Parse(DateStart, "DateStart"); }
  DateTime DateEndEvent() const { return Parse(DateEnd, "DateEnd"); }

  /// "dd/MM/yyyy" → that date; a text that does not read logs and gives 0001-01-01.
  static DateTime Parse(const std::string& text, const std::string& what);
  /// Twelve steps: two free steps before each of the three bought ones, then three free steps.
  static std::vector<SpringTreasureDataModule> DefaultLadder();
};

}  // namespace game
