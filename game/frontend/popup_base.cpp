/*
 * Plays the feedback of opening and closing a popup; Close hides by popupName, so that name must
 * match the popup's dictionary entry.
 */
#include "game/frontend/popup_base.h"

#include "game/frontend/haptics.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/sound_manager.h"

namespace game {

void PopupBase::OnEnable() { SoundManager::Instance().PlaySound(AudioClipType::SFX_UI_POPUP); }

void PopupBase::Close() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  Haptics::Tap();
  PopupManager::HidePopup(popupName);
}

}  // namespace game
