#pragma once
// POPUP_SETTING: the settings popup — sound, music and vibration switches kept in the save record, the language
// panel, the rating popup, and in a level the replay and home buttons.

#include <string>

#include "engine/core/event.h"
#include "game/frontend/popup_base.h"
#include "game/frontend/scene_name.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class CustomToggle;
class POPUP_SET_LANGUAGE;

class POPUP_SETTING : public PopupBase {
 public:
  CustomToggle* tgSound = nullptr;
  CustomToggle* tgMusic = nullptr;
  CustomToggle* tgVibrate = nullptr;
  /// Buttons shown on the home screen / in a level.
  engine::GameObject* groupHome = nullptr;
  engine::GameObject* groupGame = nullptr;
  /// The panel, sized by the scene it is opened in (canvas units).
  engine::ui::RectTransform* rectTrans = nullptr;
  float homeHeight = 1280;
  float gameHeight = 1094;
  POPUP_SET_LANGUAGE* popupLanguage = nullptr;

  /// Raised by the replay button; the level flow replays the level.
  static engine::Event<>& OnClickReplayAction();
  /// The in-level layout is used in these scenes.
  static bool IsPlayScene(SceneName scene);

  void OnClickReplay();
  void OnClickHome();
  void OnClickRate();
  void OnClickLanguage();
  void OnClickPrivacy();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "POPUP_SETTING"; }

 private:
  void ShowStored();
  engine::EventHandle m_sceneChange = 0;
  engine::EventHandle m_sound = 0, m_music = 0, m_vibrate = 0;
};

}  // namespace game
