/*
 * Feeds the save record and the current day to the badge rule on each Refresh, and names a guard
 * in Open so that a quick second tap is refused.
 */
#include "game/frontend/home_daily_challenge_button.h"

#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/home_badge_rules.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/game_manager.h"

namespace game {

void HomeDailyChallengeButton::Refresh() {
  ShowBadge(HomeBadgeRules::DailyChallengeBadge(GameManager::dataSave(), GameManager::Now().Day()));
}

void HomeDailyChallengeButton::OnTap() { Open(PopupName::POPUP_DAILY_CHALLENGE, "home_daily_challenge_button"); }

}  // namespace game
