#pragma once
// DailyRewardControl: the daily reward tab — seven cards, the free claim of today's card and the once-a-day video
// bonus (the card if not yet claimed, plus one magic ticket).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/item_reward_module.h"

namespace engine::ui {
class Button;
}

namespace game {

class DailyRewardCard;

class DailyRewardControl : public engine::Component {
 public:
  std::vector<DailyRewardCard*> Cards;
  engine::ui::Button* bClaim = nullptr;
  engine::ui::Button* bClaimExtra = nullptr;
  /// Runs after a claim or a bonus (the popup redraws its badges).
  std::function<void()> onClaimed;
  /// Raised (with true) after a claim pays, so the player can be asked to allow notifications.
  static engine::Event<bool>& OnAskNotificationPermission();

  /// The card with index currentDailyDay, or null.
  DailyRewardCard* CurrentRewardCard() const;
  /// Draws every card and shows the claim and bonus buttons while each is untaken.
  void Draw();
  void OnEnable() override { Draw(); }
  /// The free claim of today's card.
  void OnClickClaim();
  /// The video bonus: a rewarded video, then BonusAfterVideo.
  void OnClickClaimExtra();
  /// What the bonus video's close pays (public for the tests that stand in for the video).
  void BonusAfterVideo();

  /// The built-in seven days: normal rewards, and the bigger first-cycle rewards of some days.
  static std::vector<ItemRewardModule> DefaultRewards(int day);
  static std::vector<ItemRewardModule> DefaultRewardsFirstTime(int day);
  std::string TypeName() const override { return "DailyRewardControl"; }

 private:
  void PayCard(DailyRewardCard* card);
  void Finish();
};

}  // namespace game
