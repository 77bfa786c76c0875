#pragma once
// Toggle: an on/off switch; shows `graphic` (and `onObject`) when on, `offObject` when off.

#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Toggle : public Selectable {
 public:
  /// Shown while on (the checkmark); optional.
  Graphic* graphic = nullptr;
  /// Objects shown while on / off; optional.
  GameObject* onObject = nullptr;
  GameObject* offObject = nullptr;
  /// Raised with the new value when a tap or SetIsOn changes it.
  Event<bool> onValueChanged;

  bool isOn() const { return m_isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  /// Flips as if tapped; false when not interactable or inactive.
  bool Press();

  void Start() override;
  void OnPointerClick(const PointerEventData& e) override;
  std::string TypeName() const override { return "Toggle"; }

 private:
  void ShowState();
  bool m_isOn = true;
};

}  // namespace engine::ui
