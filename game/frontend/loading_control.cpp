/*
 * Runs two routines side by side: Progress fills the bar, then loads the next scene and saves the
 * record, while AnimateText steps the dots. Both compare against LoadingTime on every turn, so a
 * new value takes effect in the middle of either loop.
 */
#include "game/frontend/loading_control.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/routine/routines.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/frontend_settings.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/profile/game_manager.h"
#include "game/services/localize_manager.h"
#include "game/services/remote_config_manager.h"

namespace game {

SceneName LoadingControl::NextScene(bool isFirstStart) {
  return isFirstStart ? SceneName::scn_game : SceneName::scn_home;
}

void LoadingControl::Awake() {
  // A fetch that completes while the bar runs changes the time of the running bar.
  m_fetch = FrontendSettings::OnFetchComplete().Subscribe(
      [this](bool) { LoadingTime = FrontendSettings::Current().loading_config.loading_time; });
}

void LoadingControl::OnDestroy() { FrontendSettings::OnFetchComplete().Unsubscribe(m_fetch); }

std::string LoadingControl::LoadingText(int dots) {
  // The count wraps at four, so 5 gives one dot; it must not be negative.
  return LocalizeManager::GetText("loading") + std::string(static_cast<size_t>(dots % 4), '.');
}

void LoadingControl::Start() {
  LoadingTime = FrontendSettings::Current().loading_config.loading_time;
  engine::Routines::Start(this, Progress());
  engine::Routines::Start(this, AnimateText());
}

engine::Routine LoadingControl::Progress() {
  float t = 0;
  while (t < LoadingTime) {
    t += engine::Time::deltaTime();
    // The cap covers the last frame, which usually overshoots: 2.02 s of 2 s would be 1.01. If
    // LoadingTime grows from 2 to 4 at t = 1, the bar drops from 0.5 to 0.25.
    if (iLoadingProgress) iLoadingProgress->fillAmount = LoadingTime > 0 ? std::min(1.0f, t / LoadingTime) : 1.0f;
    co_await engine::NextFrame{};
  }
  DataSaveModule& save = GameManager::dataSave();
  // Must be read before the flag is cleared below, or a first start would open home instead of the
  // game.
  SceneName next = NextScene(save.isFirstStart);
  LumSceneManager::LoadScene(next);
  save.isFirstStart = false;
  GameManager::SaveData();
}

engine::Routine LoadingControl::AnimateText() {
  // The text counts its own time, one dot step at a time: 1, 2, 3, 0, 1, ... dots.
  int dots = 1;
  // Counts nominal steps, not measured time: a LoadingTime of 1 s gives three texts, at 0, 0.4 and
  // 0.8.
  for (float counted = 0; counted < LoadingTime; counted += kDotSeconds) {
    if (tLoading) tLoading->text = LoadingText(dots);
    dots = (dots + 1) % 4;
    co_await engine::WaitForSeconds{kDotSeconds};
  }
}

}  // namespace game
