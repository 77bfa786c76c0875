#include "game/frontend/home_battle_pass_button.h"

#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/item_manager.h"
#include "game/profile/time_count_manager.h"

namespace game {

void HomeBattlePassButton::Refresh() {
  Follow();
  if (!label) return;
  TimeCountModule* c = TimeCountManager::GetTimeCountModule(TimeCountName::Battle_Pass);
  label->text = c ? TimeCountManager::SecondsToTimeString(c->timeRemain) : std::string();
}

void HomeBattlePassButton::Follow() {
  TimeCountModule* c = TimeCountManager::GetTimeCountModule(TimeCountName::Battle_Pass);
  if (c == m_counter) return;
  if (m_counter) m_counter->onTick.Unsubscribe(m_tick);
  m_counter = c;
  if (c) m_tick = c->onTick.Subscribe([this](int64_t, std::string text) {
    if (label) label->text = text;
  });
  if (!m_item) m_item = ItemManager::OnItemValueChanged.Subscribe([this](ItemName n, int32_t, int32_t) {
    if (n == ItemName::BATTLE_PASS_LEVEL) Refresh();
  });
}

void HomeBattlePassButton::OnDisable() {
  if (m_counter) m_counter->onTick.Unsubscribe(m_tick);
  m_counter = nullptr;
  ItemManager::OnItemValueChanged.Unsubscribe(m_item);
  m_item = 0;
}

void HomeBattlePassButton::OnDestroy() {
  OnDisable();
  HomeFeatureButton::OnDestroy();
}

void HomeBattlePassButton::OnTap() { Open(PopupName::POPUP_BATTLE_PASS, {}, 1.0f); }

}  // namespace game
