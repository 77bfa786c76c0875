#pragma once
// TabButton: one tab of a TabControl — its page slides in from the side it comes from and out to the side it
// leaves to. Without a control it just shows or hides its page.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class TabControl;

enum class TabButtonStatus { Hide = 0, Show = 1 };

class TabButton : public engine::Component {
 public:
  /// Seconds of a slide.
  static constexpr float kSlideSeconds = 0.4f;
  engine::GameObject* TabContent = nullptr;
  int id = 0;
  TabControl* tabControl = nullptr;
  /// Slide distance, canvas units (the canvas width).
  float xSize = 1080;

  /// The canvas width in reference units for a screen: wider than the reference shape → the screen's width at
  /// the reference height, else the reference width.
  static float CanvasWidth(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight);

  TabButtonStatus status() const { return m_status; }
  /// Changes the status; Hide → Show calls Show(), Show → Hide calls Hide(), the same status does nothing.
  void SetStatus(TabButtonStatus status);
  /// A tap: the control shows this tab.
  virtual void OnClick();
  virtual void Show();
  virtual void Hide();

  void Awake() override;
  std::string TypeName() const override { return "TabButton"; }

 protected:
  TabButtonStatus m_status = TabButtonStatus::Hide;
};

}  // namespace game
