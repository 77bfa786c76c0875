#pragma once
// HomeControl: the home screen — starts the home music, opens the offers when entering home, and runs the play and
// settings buttons. Instance() is the live home screen, or null outside the home scene.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class LumHomeScrollTabs;

class HomeControl : public engine::Component {
 public:
  LumHomeScrollTabs* homeTabControl = nullptr;
  /// The tab row's area; its height is the banner height + 200.
  engine::ui::RectTransform* tabRect = nullptr;
  /// Height of the ad banner, canvas units (0 while the build shows no banner).
  float bannerHeight = 0;

  static HomeControl* Instance() { return s_instance; }
  /// Haptic tap, click, double-tap guard "Home_Play", then the game scene.
  void OnClickPlay();
  /// Click, haptic tap, guard "Home_Setting", then the settings popup.
  void OnClickSetting();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "HomeControl"; }

 private:
  engine::EventHandle m_sceneChange = 0;
  static inline HomeControl* s_instance = nullptr;
};

}  // namespace game
