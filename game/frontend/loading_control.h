#pragma once
// LoadingControl: the loading screen — a progress bar and an animated "loading" text that run for the loading
// time, then the first scene of play.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "game/frontend/scene_name.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class LoadingControl : public engine::Component {
 public:
  /// The animated text.
  engine::ui::Text* tLoading = nullptr;
  /// The fillable progress bar.
  engine::ui::Image* iLoadingProgress = nullptr;
  /// Seconds the screen shows (the remote loading time, read when the screen is made).
  float LoadingTime = 2.0f;

  /// Seconds between dot steps of the text.
  static constexpr float kDotSeconds = 0.4f;

  /// The scene the loading screen opens: the game on the very first start, else home.
  static SceneName NextScene(bool isFirstStart);
  /// "loading" followed by `dots` dots (0..3).
  static std::string LoadingText(int dots);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LoadingControl"; }

 private:
  engine::Routine Progress();
  engine::Routine AnimateText();
  engine::EventHandle m_fetch = 0;
};

}  // namespace game
