/*
 * Mirrors the LUCKY_SPIN_PROCESS counter into the label, bar and badge, and follows that item from
 * the first Refresh until OnDestroy. A tap reads the counter afresh and opens the spin popup when
 * the rule says it is ready; otherwise it shows a line with the levels left.
 */
#include "game/frontend/home_spin_button.h"

#include "engine/core/game_object.h"
#include "engine/routine/routines.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/home_badge_rules.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/item_manager.h"
#include "game/services/localize_manager.h"

namespace game {

void HomeSpinButton::Refresh() {
  if (!m_item)
    m_item = ItemManager::OnItemValueChanged.Subscribe([this](ItemName n, int32_t, int32_t) {
      if (n == ItemName::LUCKY_SPIN_PROCESS) Refresh();
    });
  int n = ItemManager::GetItemValue(ItemName::LUCKY_SPIN_PROCESS);
  if (label) label->text = HomeBadgeRules::SpinText(n);
  if (bar) bar->fillAmount = HomeBadgeRules::SpinFill(n);
  ShowBadge(HomeBadgeRules::SpinReady(n));
}

void HomeSpinButton::OnDestroy() {
  ItemManager::OnItemValueChanged.Unsubscribe(m_item);
  HomeFeatureButton::OnDestroy();
}

void HomeSpinButton::OnTap() {
  int n = ItemManager::GetItemValue(ItemName::LUCKY_SPIN_PROCESS);
  if (HomeBadgeRules::SpinReady(n)) {
    Open(PopupName::POPUP_SPIN);
    return;
  }
  if (!info) return;
  info->text = LocalizeManager::GetText("spin_unlock_x_levels", HomeBadgeRules::SpinLevelsLeft(n));
  info->gameObject()->SetActive(true);
  // Another tap drops the pending hide, so the two seconds count from the latest one: taps at 0 s
  // and 1.5 s hide the line at 3.5 s.
  engine::Routines::CancelInvoke(this, "hide_info");
  engine::Routines::Invoke(this, 2.0f, [this] { info->gameObject()->SetActive(false); }, "hide_info");
}

}  // namespace game
