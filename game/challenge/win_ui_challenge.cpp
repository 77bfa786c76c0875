#include "game/challenge/win_ui_challenge.h"

#include "engine/render/particle_system.h"
#include "game/challenge/game_play_challenge.h"
#include "game/events/daily_challenge_manager.h"
#include "game/frontend/haptics.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/frontend/sound_manager.h"

namespace game {

void WinUiChallenge::OnEnable() {
  // Only a won deal marks the day (the screen is also switched on and off while the scene is put together).
  GamePlayChallenge* play = GamePlayChallenge::Instance();
  if (!play || !play->won()) return;
  DailyChallengeManager::SetDailyChallengeComplete(play->day);
  if (particles) particles->Play();
}

void WinUiChallenge::Home() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  Haptics::Tap();
  LumSceneManager::LoadScene(SceneName::scn_home);
}

}  // namespace game
