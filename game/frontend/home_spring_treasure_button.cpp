#include "game/frontend/home_spring_treasure_button.h"

#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/time_count_manager.h"
#include "game/services/localize_manager.h"

namespace game {

bool HomeSpringTreasureButton::running() const {
  TimeCountModule* c = TimeCountManager::GetTimeCountModule(TimeCountName::Spring_Treasure);
  return c && c->timeRemain > 0;
}

void HomeSpringTreasureButton::Refresh() {
  TimeCountModule* c = TimeCountManager::GetTimeCountModule(TimeCountName::Spring_Treasure);
  if (c != m_counter) {
    OnDisable();
    m_counter = c;
    if (c) {
      m_tick = c->onTick.Subscribe([this](int64_t, std::string text) {
        if (label) label->text = text;
      });
      m_done = c->onComplete.Subscribe([this] {
        m_counter = nullptr;
        if (label) label->text = LocalizeManager::GetText("event_end");
      });
    }
  }
  if (label)
    label->text = running() ? TimeCountManager::SecondsToTimeString(c->timeRemain) : LocalizeManager::GetText("event_end");
}

void HomeSpringTreasureButton::OnDisable() {
  if (m_counter) {
    m_counter->onTick.Unsubscribe(m_tick);
    m_counter->onComplete.Unsubscribe(m_done);
  }
  m_counter = nullptr;
}

void HomeSpringTreasureButton::OnDestroy() {
  OnDisable();
  HomeFeatureButton::OnDestroy();
}

void HomeSpringTreasureButton::OnTap() {
  if (!DoubleClickChecker::CanClick("home_spring_treasure")) return;
  if (running()) PopupManager::ShowPopup(PopupName::POPUP_SPRING_TREASURE);
}

}  // namespace game
