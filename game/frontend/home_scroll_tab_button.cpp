/*
 * Hooks the click in Awake and, after the sound, hands its index to the tab strip, which fills in
 * tabs and index during its Layout.
 */
#include "game/frontend/home_scroll_tab_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/frontend/lum_home_scroll_tabs.h"
#include "game/frontend/sound_manager.h"

namespace game {

void HomeScrollTabButton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick.Subscribe([this] {
      SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
      if (tabs) tabs->ShowTab(index);
    });
}

}  // namespace game
