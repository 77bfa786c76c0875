#pragma once
// LumSceneManager: the one way to change scene — fade to black, tell listeners a change begins, load the scene
// over the next frames, fade back in. Lives for the whole run.

#include <deque>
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

  /// Starts a change of scene and returns at once; `onComplete` may be empty. Changes run one at a time: one asked
  /// for while another is under way starts when that one has faded back in.
  static void LoadScene(SceneName sceneName, std::function<void()> onComplete = {});

  /// A change is under way or waiting to start.
  static bool Busy() { return s_changing || !s_waiting.empty(); }
  /// The manager of this run (made with its fade canvas on first use).
  static LumSceneManager* Instance();
  /// Builds the manager object (survives scene loads) with its overlay canvas; returns the existing one if any.
  static LumSceneManager* Create();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LumSceneManager"; }

 private:
  struct Request {
    SceneName scene;
    std::function<void()> onComplete;
  };
  engine::Routine ChangeScene(SceneName sceneName, std::function<void()> onComplete);
  /// Ends the change under way and starts the next one asked for, if any.
  static void FinishChange();
  void SetFadeAlpha(float alpha);
  float FadeAlpha() const;
  static inline LumSceneManager* s_instance = nullptr;
  engine::EventHandle m_hidePopups = 0;
  static inline bool s_changing = false;
  static inline std::deque<Request> s_waiting;
};

}  // namespace game
