#pragma once
// CustomToggle: an on/off switch drawn by two groups (one shown when on, one when off). A tap on the button of its
// object flips it and tells its listeners; setting it from code only shows the value.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
}

namespace game {

class CustomToggle : public engine::Component {
 public:
  bool isOn = true;
  engine::GameObject* groupOn = nullptr;
  engine::GameObject* groupOff = nullptr;
  /// Raised with the new value after a tap.
  engine::Event<bool> OnValueChange;

  /// A tap: flips, shows, logs "IsOn = <value>" and raises OnValueChange.
  void OnClick();
  /// Sets and shows the value without raising.
  void SetIsOn(bool on);

  void Awake() override;
  std::string TypeName() const override { return "CustomToggle"; }

 private:
  void ShowState();
};

}  // namespace game
