#pragma once
// CanvasGameIn1: the in-game pause layer — the settings panel the settings button opens and the rate panel.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class CanvasGameIn1 : public engine::Component {
 public:
  engine::GameObject* SettingPanel = nullptr;
  engine::GameObject* RatePanel = nullptr;

  static CanvasGameIn1* get_Instance();

  /// The settings button: pauses play and opens the settings panel (the settings popup when the layer has no
  /// panel of its own).
  void SettingBtn();
  /// The back button: closes the panels and resumes play.
  void Back();
  /// From the settings panel to the rate panel.
  void OpenRate();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "CanvasGameIn1"; }

 private:
  static inline CanvasGameIn1* s_instance = nullptr;
};

}  // namespace game
