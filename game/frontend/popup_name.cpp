/*
 * Converts popup names to text and back through one table, and builds resource paths from that
 * text.
 */
#include "game/frontend/popup_name.h"

#include <array>

namespace game {
namespace {
// Indexed by enumerator value, so the order must follow PopupName: index 11 is POPUP_RATE.
constexpr std::array<const char*, 15> kNames = {
    "POPUP_SETTING",        "POPUP_STARTER_PACK", "POPUP_REMOVE_ADS",      "POPUP_TEST",      "POPUP_DAILY",
    "POPUP_SPIN",           "POPUP_SPIN_REWARD",  "POPUP_DAILY_CHALLENGE", "POPUP_BATTLE_PASS",
    "POPUP_SPRING_TREASURE", "POPUP_TRIGGER_PACKS", "POPUP_RATE",          "POPUP_NEW_SKIN", "POPUP_WIN_STREAK", "POPUP_NOTIFICATION"};
}

std::string PopupNameText(PopupName name) {
  // The unsigned cast turns a negative value into a huge index, so one comparison covers both
  // ends.
  auto i = static_cast<size_t>(name);
  return i < kNames.size() ? kNames[i] : std::to_string(static_cast<int>(name));
}

std::optional<PopupName> PopupNameFromText(std::string_view text) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (text == kNames[i]) return static_cast<PopupName>(i);
  return std::nullopt;
}

std::string PopupResourcePath(PopupName name) { return "Popups/" + PopupNameText(name); }

}  // namespace game
