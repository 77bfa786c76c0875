#pragma once
// POPUP_WIN_STREAK: the win-streak tower of 100 floors and its reward table. Nothing in the game counts a streak,
// pays a floor or opens it yet; it is shown by name only.

#include <functional>
#include <string>
#include <vector>

#include "game/frontend/popup_base.h"
#include "game/win_streak/win_streak_database.h"

namespace engine {
class Transform;
}

namespace game {

class TowerSegment;
class TowerRewardbase;

class POPUP_WIN_STREAK : public PopupBase {
 public:
  static constexpr int kFloors = 100;
  /// Makes one floor (the layout's tower template).
  std::function<TowerSegment*()> towerPrefab;
  /// Makes one reward marker (kept for the reward table; the tower places none).
  std::function<TowerRewardbase*()> towerRewardBasePrefab;
  std::vector<TowerSegment*> towerSegments;
  std::vector<TowerRewardbase*> towerRewardBases;
  engine::Transform* content = nullptr;
  WinStreakDatabase data;

  /// Builds the tower: floors 1..100 in order, each placed just before the content's last two children; the
  /// content's children then stack from the bottom up in that order.
  void Awake() override;
  std::string TypeName() const override { return "POPUP_WIN_STREAK"; }
};

}  // namespace game
