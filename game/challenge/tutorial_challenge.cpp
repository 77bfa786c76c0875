/*
 * Ties the clock to this object's active state: enabling it pauses the Timer and disabling it
 * resumes, so Close only has to switch the object off after its click sound and haptic tap.
 */
#include "game/challenge/tutorial_challenge.h"

#include "engine/core/game_object.h"
#include "game/features/timer.h"
#include "game/frontend/haptics.h"
#include "game/frontend/sound_manager.h"

namespace game {

void TutorialChallenge::OnEnable() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_UI_POPUP);
  if (Timer* timer = Timer::instance()) timer->Pause();
}

void TutorialChallenge::OnDisable() {
  if (Timer* timer = Timer::instance()) timer->Resume();
}

void TutorialChallenge::Close() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  Haptics::Tap();
  gameObject()->SetActive(false);
}

}  // namespace game
