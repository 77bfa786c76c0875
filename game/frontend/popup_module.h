#pragma once
// PopupModule: one popup made by the popup manager — its root object, backdrop and behaviour.

#include "game/frontend/popup_name.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class PopupBase;

struct PopupModule {
  PopupName popupName = PopupName::POPUP_TEST;
  engine::GameObject* popupObject = nullptr;
  /// The dark backdrop on the root, or null.
  engine::ui::Image* iBlackLayer = nullptr;
  /// The behaviour on the root, or null.
  PopupBase* popupBase = nullptr;
};

}  // namespace game
