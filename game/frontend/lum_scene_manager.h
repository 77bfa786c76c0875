#pragma once
// LumSceneManager: the one way to change scene — fade to black, tell listeners a change begins, load the scene
// over the next frames, fade back in. Lives for the whole run.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "game/frontend/scene_name.h"

namespace engine::ui {
class Image;
}

namespace game {

class LumSceneManager : public engine::Component {
 public:
  /// Seconds of each fade.
  static constexpr float kFadeSeconds = 1.0f;

  /// Full-screen black image used for the fade.
  engine::ui::Image* iFade = nullptr;

  /// The scene shown now; the target as soon as its loading begins (a scene the build lacks is refused and
  /// leaves it as it was).
  static SceneName CurrentSceneName;
  /// Raised when the screen is fully black, before loading (target scene).
  static engine::Event<SceneName>& OnBeginLoadScene();
  /// Raised after the new scene is loaded and after the caller's completion.
  static engine::Event<SceneName>& OnStartNewScene();

  /// Starts a change of scene and returns at once; `onComplete` may be empty.
  static void LoadScene(SceneName sceneName, std::function<void()> onComplete = {});

  /// The manager of this run (made with its fade canvas on first use).
  static LumSceneManager* Instance();
  /// Builds the manager object (survives scene loads) with its overlay canvas; returns the existing one if any.
  static LumSceneManager* Create();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LumSceneManager"; }

 private:
  engine::Routine ChangeScene(SceneName sceneName, std::function<void()> onComplete);
  void SetFadeAlpha(float alpha);
  float FadeAlpha() const;
  static inline LumSceneManager* s_instance = nullptr;
  engine::EventHandle m_hidePopups = 0;
};

}  // namespace game
