#pragma once
// WarningImage: the flashing warning of the difficulty support; fades in and out, 0.75 s each way, while enabled.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {
class Image;
}

namespace game {

class WarningImage : public engine::Component {
 public:
  engine::ui::Image* image = nullptr;
  /// Seconds of one fade.
  float fadeDuration = 0.75f;
  bool fadeIn = true;
  engine::Color color = engine::Color::White();

  /// Alpha at `timer` seconds into a fade (pure).
  static float AlphaAt(float timer, float fadeDuration, bool fadeIn);
  /// Stops the flashing; the image goes fully transparent.
  void StopWarning();
  bool flashing() const { return m_running; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::string TypeName() const override { return "WarningImage"; }

 private:
  void Apply(float alpha);
  float m_timer = 0;
  bool m_running = false;
};

}  // namespace game
