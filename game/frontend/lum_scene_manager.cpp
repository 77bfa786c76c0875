#include "game/frontend/lum_scene_manager.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/popup_manager.h"

namespace game {

SceneName LumSceneManager::CurrentSceneName = SceneName::scn_loading;

engine::Event<SceneName>& LumSceneManager::OnBeginLoadScene() {
  static engine::Event<SceneName> e;
  return e;
}

engine::Event<SceneName>& LumSceneManager::OnStartNewScene() {
  static engine::Event<SceneName> e;
  return e;
}

LumSceneManager* LumSceneManager::Instance() { return s_instance ? s_instance : Create(); }

LumSceneManager* LumSceneManager::Create() {
  if (s_instance) return s_instance;
  engine::GameObject* root = engine::GameObject::Create("LumSceneManager");
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->referenceResolution = {1080, 1920};
  canvas->matchWidthOrHeight = 1.0f;
  canvas->sortingOrder = 32000;  // the fade covers every other screen
  engine::GameObject* fade = engine::ui::RectTransform::Create("iFade", root->transform());
  engine::ui::RectTransform::Of(fade)->StretchToParent();
  auto* image = fade->AddComponent<engine::ui::Image>();
  image->color = engine::Color(0, 0, 0, 0);
  image->raycastTarget = false;
  auto* manager = root->AddComponent<LumSceneManager>();
  manager->iFade = image;
  return manager;
}

void LumSceneManager::Awake() {
  if (s_instance && s_instance != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  s_instance = this;
  // Every popup closes when a change begins; a popup still being made would open over the next scene.
  m_hidePopups = OnBeginLoadScene().Subscribe([](SceneName) {
    PopupManager::CancelLoading();
    PopupManager::HideAllPopup();
  });
  if (auto current = SceneNameFromText(engine::SceneManager::activeSceneName())) CurrentSceneName = *current;
}

void LumSceneManager::OnDestroy() {
  OnBeginLoadScene().Unsubscribe(m_hidePopups);
  if (s_instance != this) return;
  s_instance = nullptr;
  // Its routine dies with it: nothing is under way any more.
  s_changing = false;
  s_waiting.clear();
}

void LumSceneManager::LoadScene(SceneName sceneName, std::function<void()> onComplete) {
  LumSceneManager* m = Instance();
  // A second change during the fade would load over a scene whose listeners heard of the first change before
  // that scene existed: the game scene's stage would never go back to its pools and the level records would point
  // into the destroyed scene. So it waits its turn.
  if (s_changing) {
    s_waiting.push_back({sceneName, std::move(onComplete)});
    return;
  }
  s_changing = true;
  engine::Routines::Start(m, m->ChangeScene(sceneName, std::move(onComplete)));
}

void LumSceneManager::FinishChange() {
  s_changing = false;
  if (s_waiting.empty()) return;
  Request next = std::move(s_waiting.front());
  s_waiting.pop_front();
  LoadScene(next.scene, std::move(next.onComplete));
}

float LumSceneManager::FadeAlpha() const { return iFade ? iFade->color.a : 0.0f; }

void LumSceneManager::SetFadeAlpha(float alpha) {
  if (!iFade) return;
  iFade->color.a = alpha;
  // A fully clear fade must not swallow taps; while it shows it blocks them.
  iFade->raycastTarget = alpha > 0.0f;
}

engine::Routine LumSceneManager::ChangeScene(SceneName sceneName, std::function<void()> onComplete) {
  // Scene changes run on unscaled time: a paused game (time scale 0) can still leave its scene.
  auto fadeIn = engine::Tweens::To<float>([this] { return FadeAlpha(); }, [this](float a) { SetFadeAlpha(a); },
                                          1.0f, kFadeSeconds);
  fadeIn->SetUpdate(true).SetTarget(lifeToken());
  // Awaiters holding captures are named locals: GCC 12 may destroy a temporary awaiter of a co_await twice.
  engine::WaitUntil faded{[fadeIn] { return fadeIn->IsComplete() || !fadeIn->IsActive(); }};
  co_await faded;
  SetFadeAlpha(1.0f);
  OnBeginLoadScene().Raise(sceneName);
  co_await engine::NextFrame{};
  std::string name = SceneNameText(sceneName);
  if (!engine::SceneManager::IsRegistered(name)) {
    // Nothing to go to: stay on the current scene rather than leave the player on a black screen.
    engine::Log::Error("LumSceneManager: the build has no scene \"" + name + "\"");
    SetFadeAlpha(0.0f);
    FinishChange();
    co_return;
  }
  CurrentSceneName = sceneName;
  auto op = engine::SceneManager::LoadSceneAsync(name);
  engine::WaitUntil loaded{[op] { return op->isDone; }};
  co_await loaded;
  if (onComplete) onComplete();
  OnStartNewScene().Raise(sceneName);
  auto fadeOut = engine::Tweens::To<float>([this] { return FadeAlpha(); }, [this](float a) { SetFadeAlpha(a); },
                                           0.0f, kFadeSeconds);
  fadeOut->SetUpdate(true).SetTarget(lifeToken());
  engine::WaitUntil clear{[fadeOut] { return fadeOut->IsComplete() || !fadeOut->IsActive(); }};
  co_await clear;
  FinishChange();
}

}  // namespace game
