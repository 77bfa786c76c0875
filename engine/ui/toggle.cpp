/*
 * Holds an on/off value and shows or hides the linked graphic and objects to match; taps go
 * through Press, which checks usability, and on to SetIsOn.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void Toggle::Start() { ShowState(); }

void Toggle::SetIsOn(bool on) {
  if (on == m_isOn) return;
  // Stored and shown before the event, so handlers already see the new state.
  m_isOn = on;
  ShowState();
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  m_isOn = on;
  ShowState();
}

bool Toggle::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  SetIsOn(!m_isOn);
  return true;
}

void Toggle::OnPointerClick(const PointerEventData& /*e*/) { Press(); }

void Toggle::ShowState() {
  if (graphic) graphic->SetEnabled(m_isOn);
  if (onObject) onObject->SetActive(m_isOn);
  if (offObject) offObject->SetActive(!m_isOn);
}

}  // namespace engine::ui
