#pragma once
// PopupName: the popups of the meta game; the enumerator's text names the popup's resource under "Popups/".

#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class PopupName {
  POPUP_SETTING = 0,
  POPUP_STARTER_PACK = 1,
  POPUP_REMOVE_ADS = 2,
  POPUP_TEST = 3,
  POPUP_DAILY = 4,
  POPUP_SPIN = 5,
  POPUP_SPIN_REWARD = 6,
  POPUP_DAILY_CHALLENGE = 7,
  POPUP_BATTLE_PASS = 8,
  POPUP_SPRING_TREASURE = 9,
  POPUP_TRIGGER_PACKS = 10,
  POPUP_RATE = 11,
  POPUP_NEW_SKIN = 12,
  POPUP_WIN_STREAK = 13,
  POPUP_NOTIFICATION = 14,
};

/// "POPUP_SETTING"; the code as text for a value outside the list.
std::string PopupNameText(PopupName name);
/// The popup of a name, or none.
std::optional<PopupName> PopupNameFromText(std::string_view text);
/// "Popups/" + the name: where the popup's template is registered.
std::string PopupResourcePath(PopupName name);

}  // namespace game
