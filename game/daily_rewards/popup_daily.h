#pragma once
// POPUP_DAILY: the daily popup — the daily reward tab and the daily quests tab, with a badge on each tab while it
// has something to claim.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/frontend/popup_base.h"

namespace engine {
class GameObject;
}

namespace game {

class DailyTab;
class DailyRewardControl;
class LocalizeUI;

class POPUP_DAILY : public PopupBase {
 public:
  static inline POPUP_DAILY* instance = nullptr;
  engine::GameObject* notiDailyLogin = nullptr;
  engine::GameObject* notiDailyQuest = nullptr;
  DailyTab* tab = nullptr;
  DailyRewardControl* rewardControl = nullptr;
  /// The ribbon's title; it names the tab showing.
  LocalizeUI* tTitle = nullptr;
  /// Title keys by tab.
  std::vector<std::string> tabTitleKeys{"daily_reward", "daily_quests"};

  /// Shows the tab (0 daily reward, 1 quests) and names it on the ribbon.
  void ShowTab(int id);
  /// The daily-reward badge while the claim or the bonus is untaken; the quest badge while a quest or chest waits.
  void UpdateNoti();
  /// Shown on the reward tab with fresh badges.
  void OnEnable() override;
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "POPUP_DAILY"; }

 private:
  engine::EventHandle m_item = 0, m_quest = 0, m_chest = 0;
};

}  // namespace game
