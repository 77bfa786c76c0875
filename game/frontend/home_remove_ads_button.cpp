#include "game/frontend/home_remove_ads_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/home_badge_rules.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/game_manager.h"

namespace game {

void HomeRemoveAdsButton::Start() { Refresh(); }

// Also run when enabled; a hidden button stays hidden until the record changes back.
void HomeRemoveAdsButton::Refresh() {
  const DataSaveModule& s = GameManager::dataSave();
  if (HomeBadgeRules::RemoveAdsHidden(s.isNoAds, s.isAdsPack)) gameObject()->SetActive(false);
}

void HomeRemoveAdsButton::OnTap() { Open(PopupName::POPUP_REMOVE_ADS, "Home_Remove_Ads"); }

}  // namespace game
