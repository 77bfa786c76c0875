#pragma once
// Button: raises onClick when tapped while interactable.

#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> onClick;
  /// Clicks as if tapped (automation "press by name"); false when not interactable or inactive.
  bool Press();
  void OnPointerClick(const PointerEventData& e) override;
  std::string TypeName() const override { return "Button"; }
};

}  // namespace engine::ui
