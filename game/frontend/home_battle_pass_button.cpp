#include "game/frontend/home_battle_pass_button.h"

#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/item_manager.h"
#include "game/profile/time_count_manager.h"

namespace game {
namespace {
std::function<bool()>& BadgeRule() {
  static std::function<bool()> rule;
  return rule;
}
std::shared_ptr<TimeCountModule> SeasonCounter() {
  for (const auto& c : TimeCountManager::listTimeCount())
    if (c && c->name == TimeCountName::Battle_Pass) return c;
  return nullptr;
}
}  // namespace

void HomeBattlePassButton::SetBadgeRule(std::function<bool()> rule) { BadgeRule() = std::move(rule); }

void HomeBattlePassButton::Refresh() {
  Follow();
  ShowBadge(BadgeRule() && BadgeRule()());
  if (!label) return;
  std::shared_ptr<TimeCountModule> c = m_counter.lock();
  label->text = c ? TimeCountManager::SecondsToTimeString(c->timeRemain) : std::string();
}

void HomeBattlePassButton::Follow() {
  std::shared_ptr<TimeCountModule> c = SeasonCounter();
  std::shared_ptr<TimeCountModule> held = m_counter.lock();
  if (c != held) {
    if (held) held->onTick.Unsubscribe(m_tick);
    m_tick = 0;
    m_counter = c;
    if (c) m_tick = c->onTick.Subscribe([this](int64_t, std::string text) {
      if (label) label->text = text;
    });
  }
  if (!m_item) m_item = ItemManager::OnItemValueChanged.Subscribe([this](ItemName n, int32_t, int32_t) {
    if (n == ItemName::BATTLE_PASS_LEVEL || n == ItemName::BATTLE_PASS_VIP) Refresh();
  });
  // Claims are made inside the pass popup; the badge is brought up to date when it closes.
  if (!m_popupClose) m_popupClose = PopupManager::OnPopupClose().Subscribe([this](PopupName p) {
    if (p == PopupName::POPUP_BATTLE_PASS) Refresh();
  });
}

void HomeBattlePassButton::OnDisable() {
  if (std::shared_ptr<TimeCountModule> held = m_counter.lock()) held->onTick.Unsubscribe(m_tick);
  m_counter.reset();
  m_tick = 0;
  ItemManager::OnItemValueChanged.Unsubscribe(m_item);
  PopupManager::OnPopupClose().Unsubscribe(m_popupClose);
  m_item = m_popupClose = 0;
}

void HomeBattlePassButton::OnDestroy() {
  OnDisable();
  HomeFeatureButton::OnDestroy();
}

void HomeBattlePassButton::OnTap() { Open(PopupName::POPUP_BATTLE_PASS, {}, 1.0f); }

}  // namespace game
