#pragma once
// DailyRewardCard: one day of the seven-day daily reward — its normal and first-cycle rewards, today's highlight and
// the claimed mark.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/profile/item_reward_module.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ItemRewardUI;

class DailyRewardCard : public engine::Component {
 public:
  std::vector<ItemRewardModule> Rewards;
  /// Paid instead of Rewards on the first pass through the cycle (may be empty).
  std::vector<ItemRewardModule> RewardsFirstTime;
  engine::GameObject* groupRewardNormal = nullptr;
  engine::GameObject* groupRewardFirstTime = nullptr;
  engine::GameObject* outlineGO = nullptr;
  engine::GameObject* claimedGO = nullptr;
  engine::ui::Text* tDayText = nullptr;
  /// The widgets that show each set (filled when drawn).
  std::vector<ItemRewardUI*> normalUIs, firstTimeUIs;
  int _id = 0;

  /// The card pays its first-time set: it has one and the cycle has not wrapped yet.
  bool PaysFirstTime(bool isResetDaily) const { return !isResetDaily && !RewardsFirstTime.empty(); }
  /// The set the card pays now, with its icons as the flying effect's start.
  const std::vector<ItemRewardModule>& RewardsNow(bool isResetDaily) const;
  /// Draws the card for current card `d` and today's claimed flag `c`.
  void Draw(int d, bool c, bool isResetDaily);
  /// Today's highlight (card `i` is today's and not claimed).
  static bool Highlight(int i, int d, bool c) { return i == d && !c; }
  /// Claimed mark (earlier cards, and today's once claimed).
  static bool ClaimedMark(int i, int d, bool c) { return i <= d && !Highlight(i, d, c); }
  std::string TypeName() const override { return "DailyRewardCard"; }
};

}  // namespace game
