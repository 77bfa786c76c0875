/*
 * Lights the badge when at least one of the three VIP kinds has a daily reward to claim, and turns
 * a tap into a jump to the shop page instead of a popup.
 */
#include "game/frontend/home_vip_button.h"

#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/home_badge_rules.h"
#include "game/frontend/home_control.h"
#include "game/frontend/lum_home_scroll_tabs.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/vip_manager.h"

namespace game {

void HomeVIPButton::Refresh() {
  ShowBadge(VIPManager::CanClaimDailyReward(VipType::VIP3) || VIPManager::CanClaimDailyReward(VipType::VIP30) ||
            VIPManager::CanClaimDailyReward(VipType::VIP7));
}

void HomeVIPButton::OnTap() {
  if (!DoubleClickChecker::CanClick("Home_VIP")) return;
  // Optional: without an installed callback the strip still moves to tab 0.
  if (openShopAt) openShopAt(kShopScrollPos);
  if (HomeControl* home = HomeControl::Instance(); home && home->homeTabControl) home->homeTabControl->SnapTo(0);
}

}  // namespace game
