/*
 * Keeps the two tab badges in step with the profile while the popup exists. Awake hooks badge,
 * quest, chest and reward claim changes to UpdateNoti, which works both badges out afresh each
 * time, so it can be called at any moment and in any order.
 */
#include "game/daily_rewards/popup_daily.h"

#include "engine/core/game_object.h"
#include "game/daily_rewards/daily_reward_control.h"
#include "game/frontend/daily_tab.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/services/localize_ui.h"

namespace game {

void POPUP_DAILY::Awake() {
  instance = this;
  m_item = ItemManager::OnItemValueChanged.Subscribe([this](ItemName n, int32_t, int32_t) {
    if (n == ItemName::DAILY_QUEST_BADGE) UpdateNoti();
  });
  m_quest = DailyQuestManager::OnDailyQuestValueChange.Subscribe([this](DailyQuestType) { UpdateNoti(); });
  m_chest = DailyQuestManager::OnClaimTargetChest.Subscribe([this](int) { UpdateNoti(); });
  if (rewardControl) rewardControl->onClaimed = [this] { UpdateNoti(); };
}

void POPUP_DAILY::OnDestroy() {
  // A newer popup may have taken the slot already; only the one registered clears it.
  if (instance == this) instance = nullptr;
  ItemManager::OnItemValueChanged.Unsubscribe(m_item);
  DailyQuestManager::OnDailyQuestValueChange.Unsubscribe(m_quest);
  DailyQuestManager::OnClaimTargetChest.Unsubscribe(m_chest);
}

void POPUP_DAILY::OnEnable() {
  PopupBase::OnEnable();
  ShowTab(0);
  UpdateNoti();
}

void POPUP_DAILY::ShowTab(int id) {
  if (tab) tab->ShowTab(id);
  // An id without a title key still goes to the tab but leaves the ribbon alone. An unchanged key
  // skips the refresh.
  if (tTitle && id >= 0 && static_cast<size_t>(id) < tabTitleKeys.size() && tTitle->key != tabTitleKeys[static_cast<size_t>(id)]) {
    tTitle->key = tabTitleKeys[static_cast<size_t>(id)];
    tTitle->Refresh();
  }
}

void POPUP_DAILY::UpdateNoti() {
  const DataSaveModule& s = GameManager::dataSave();
  // Taking the claim alone leaves this badge on until the video bonus is taken too.
  if (notiDailyLogin) notiDailyLogin->SetActive(!s.claimToday || !s.claimExtraToday);
  if (notiDailyQuest) notiDailyQuest->SetActive(DailyQuestManager::GetDailyQuestNotiStatus());
}

}  // namespace game
