/*
 * Ties the label to the Spring_Treasure counter: ticks write the remaining time and completion
 * writes the end text. Refresh attaches to the counter object found in the list at that moment,
 * and disabling or destroying the button detaches it. m_counter, m_tick and m_done change
 * together, because the handles belong to that one counter's events.
 */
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
  std::shared_ptr<TimeCountModule> c;
  for (const auto& counter : TimeCountManager::listTimeCount())
    if (counter->name == TimeCountName::Spring_Treasure) {
      c = counter;
      break;
    }
  // Compares the objects themselves, so refreshing on the same counter adds no second
  // subscription, while a replaced counter is released before the new one is hooked.
  if (c != m_counter.lock()) {
    OnDisable();
    m_counter = c;
    if (c) {
      m_tick = c->onTick.Subscribe([this](int64_t, std::string text) {
        if (label) label->text = text;
      });
      m_done = c->onComplete.Subscribe([this] {
        if (label) label->text = LocalizeManager::GetText("event_end");
      });
    }
  }
  if (label)
    label->text = running() ? TimeCountManager::SecondsToTimeString(c->timeRemain) : LocalizeManager::GetText("event_end");
}

void HomeSpringTreasureButton::OnDisable() {
  // A counter that is already gone took its listeners with it, so only a live one needs
  // unsubscribing.
  if (std::shared_ptr<TimeCountModule> held = m_counter.lock()) {
    held->onTick.Unsubscribe(m_tick);
    held->onComplete.Unsubscribe(m_done);
  }
  m_tick = m_done = 0;
  m_counter.reset();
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
