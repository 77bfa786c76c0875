#pragma once
// CanvasGroup: fades a UI subtree and switches its interaction and hit blocking as a whole (popups, panels).

#include <string>

#include "engine/core/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  /// Opacity multiplier of the subtree, 0..1.
  float alpha = 1.0f;
  /// Buttons and toggles below respond to taps.
  bool interactable = true;
  /// Elements below take pointer hits.
  bool blocksRaycasts = true;
  std::string TypeName() const override { return "CanvasGroup"; }
};

}  // namespace engine::ui
