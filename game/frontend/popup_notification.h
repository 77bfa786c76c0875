#pragma once
// POPUP_NOTIFICATION: our own permission dialog for reminders — "Allow" or "Not now"; closing it counts as not
// now. The notification unit asks through it and hears the answer once.

#include <functional>
#include <optional>
#include <string>

#include "game/frontend/popup_base.h"

namespace game {

class POPUP_NOTIFICATION : public PopupBase {
 public:
  /// Shows the popup and calls `onAnswer(granted)` once when the player answers; `onAnswer(nothing)` when the
  /// popup cannot be shown.
  static void Ask(std::function<void(std::optional<bool> granted)> onAnswer);

  void OnClickAllow();
  void OnClickLater();
  void Close() override;
  std::string TypeName() const override { return "POPUP_NOTIFICATION"; }

 private:
  void Answer(bool granted);
};

}  // namespace game
