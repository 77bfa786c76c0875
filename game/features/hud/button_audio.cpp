/*
 * Subscribes to the click of a button on the same object, if there is one, and answers with sound
 * and haptics; SFX can also be called directly.
 */
#include "game/features/hud/button_audio.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/seams/haptics.h"
#include "game/sound/sound_manager.h"

namespace game {

void ButtonAudio::Start() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick.Subscribe([this] { SFX(); });
}

void ButtonAudio::SFX() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  Haptics::Tap();
}

}  // namespace game
