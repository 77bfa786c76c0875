/*
 * Recomputes the daily badge from the save record whenever the daily popup closes, the badge item
 * changes, a quest value moves or a target chest is claimed. The first Refresh makes these
 * subscriptions, and OnDestroy drops them before the base class drops its own.
 */
#include "game/frontend/home_daily_button.h"

#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/home_badge_rules.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"

namespace game {

void HomeDailyButton::Refresh() {
  // Refresh runs again on each enable, so m_close doubles as the flag for all four subscriptions;
  // without it every enable would add another set of listeners.
  if (!m_close) {
    m_close = PopupManager::OnPopupClose().Subscribe([this](PopupName n) {
      if (n == PopupName::POPUP_DAILY) Refresh();
    });
    m_item = ItemManager::OnItemValueChanged.Subscribe([this](ItemName n, int32_t, int32_t) {
      if (n == ItemName::DAILY_QUEST_BADGE) Refresh();
    });
    m_quest = DailyQuestManager::OnDailyQuestValueChange.Subscribe([this](DailyQuestType) { Refresh(); });
    m_chest = DailyQuestManager::OnClaimTargetChest.Subscribe([this](int) { Refresh(); });
  }
  ShowBadge(HomeBadgeRules::DailyBadge(GameManager::dataSave()));
}

void HomeDailyButton::OnDestroy() {
  PopupManager::OnPopupClose().Unsubscribe(m_close);
  ItemManager::OnItemValueChanged.Unsubscribe(m_item);
  DailyQuestManager::OnDailyQuestValueChange.Unsubscribe(m_quest);
  DailyQuestManager::OnClaimTargetChest.Unsubscribe(m_chest);
  HomeFeatureButton::OnDestroy();
}

void HomeDailyButton::OnTap() { Open(PopupName::POPUP_DAILY); }

}  // namespace game
