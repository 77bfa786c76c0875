/*
 * Turns a pointer click into onClick, refused while the button is inactive or not interactable.
 */
#include "engine/ui/button.h"

namespace engine::ui {

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Raise();
  return true;
}

void Button::OnPointerClick(const PointerEventData& /*e*/) { Press(); }

}  // namespace engine::ui
