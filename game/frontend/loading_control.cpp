#include "game/frontend/loading_control.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/routine/routines.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/lum_scene_manager.h"
#include "game/profile/game_manager.h"
#include "game/services/localize_manager.h"
#include "game/services/remote_config_manager.h"

namespace game {

SceneName LoadingControl::NextScene(bool isFirstStart) {
  if (isFirstStart) return SceneName::scn_game;
  if (!engine::SceneManager::IsRegistered(SceneNameText(SceneName::scn_home))) return SceneName::scn_game;
  return SceneName::scn_home;
}

std::string LoadingControl::LoadingText(int dots) {
  return LocalizeManager::GetText("loading") + std::string(static_cast<size_t>(dots % 4), '.');
}

void LoadingControl::Awake() { LoadingTime = RemoteConfigManager::General_Config().loading_config.loading_time; }

void LoadingControl::Start() {
  engine::Routines::Start(this, Progress());
  engine::Routines::Start(this, AnimateText());
}

engine::Routine LoadingControl::Progress() {
  float t = 0;
  while (t < LoadingTime) {
    t += engine::Time::deltaTime();
    if (iLoadingProgress) iLoadingProgress->fillAmount = LoadingTime > 0 ? std::min(1.0f, t / LoadingTime) : 1.0f;
    co_await engine::NextFrame{};
  }
  DataSaveModule& save = GameManager::dataSave();
  SceneName next = NextScene(save.isFirstStart);
  LumSceneManager::LoadScene(next);
  save.isFirstStart = false;
  GameManager::SaveData();
}

engine::Routine LoadingControl::AnimateText() {
  // The text counts its own time, one dot step at a time: 1, 2, 3, 0, 1, ... dots.
  int dots = 1;
  for (float counted = 0; counted < LoadingTime; counted += kDotSeconds) {
    if (tLoading) tLoading->text = LoadingText(dots);
    dots = (dots + 1) % 4;
    co_await engine::WaitForSeconds{kDotSeconds};
  }
}

}  // namespace game
