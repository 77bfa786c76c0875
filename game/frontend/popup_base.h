#pragma once
// PopupBase: the behaviour on every popup's root — the popup sound when it shows, the click and haptic tap and
// the hide when its close button is tapped.

#include <string>

#include "engine/core/component.h"
#include "game/frontend/popup_name.h"

namespace game {

class PopupBase : public engine::Component {
 public:
  /// Set by the popup manager when it makes the popup.
  PopupName popupName = PopupName::POPUP_TEST;

  /// Plays the popup sound; subclasses call this first.
  void OnEnable() override;
  /// Click sound, haptic tap, then hides this popup.
  virtual void Close();
  std::string TypeName() const override { return "PopupBase"; }
};

}  // namespace game
