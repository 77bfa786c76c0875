/*
 * Subscribes to the button's click at Awake and reads Sound at each tap, so later changes to it
 * count.
 */
#include "game/frontend/sound_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/frontend/sound_manager.h"

namespace game {

void SoundButton::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick.Subscribe([this] { SoundManager::Instance().PlaySound(Sound); });
}

}  // namespace game
