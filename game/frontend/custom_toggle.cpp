#include "game/frontend/custom_toggle.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace game {

void CustomToggle::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::ui::Button>())
    button->onClick.Subscribe([this] { OnClick(); });
  ShowState();
}

void CustomToggle::OnClick() {
  isOn = !isOn;
  ShowState();
  engine::Log::Info(std::string("IsOn = ") + (isOn ? "True" : "False"));
  OnValueChange.Raise(isOn);
}

void CustomToggle::SetIsOn(bool on) {
  isOn = on;
  ShowState();
}

void CustomToggle::ShowState() {
  if (groupOn) groupOn->SetActive(isOn);
  if (groupOff) groupOff->SetActive(!isOn);
}

}  // namespace game
