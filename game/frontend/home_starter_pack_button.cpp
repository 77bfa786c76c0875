#include "game/frontend/home_starter_pack_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/home_badge_rules.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/game_manager.h"

namespace game {

void HomeStarterPackButton::Start() { Refresh(); }

// Also run when enabled; a hidden button stays hidden until the record changes back.
void HomeStarterPackButton::Refresh() {
  if (HomeBadgeRules::StarterPackHidden(GameManager::dataSave().isStarterPack)) gameObject()->SetActive(false);
}

void HomeStarterPackButton::OnTap() { Open(PopupName::POPUP_STARTER_PACK, "Home_Starter_Pack"); }

}  // namespace game
