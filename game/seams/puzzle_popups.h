#pragma once
// PuzzlePopups: the popup notifications play listens to (shown / closed by popup id), which popups are showing, and
// the settings popup's replay button — until the popup framework raises them itself.

#include <vector>

#include "engine/core/event.h"

namespace game {

class PuzzlePopups {
 public:
  /// Popup ids used here (the popup list's numbers).
  static constexpr int POPUP_SETTING = 0;
  static constexpr int POPUP_RATE = 11;
  static engine::Event<int>& OnPopupShow();
  static engine::Event<int>& OnPopupClose();
  /// The settings popup's replay button.
  static engine::Event<>& OnClickReplayAction();
  /// A popup opened: remembered as showing, OnPopupShow raised.
  static void Show(int popup);
  /// A popup closed: forgotten, OnPopupClose raised.
  static void Close(int popup);
  static bool IsPopupShowing(int popup);
  /// Forgets every showing popup (scene change, tests).
  static void Reset();

 private:
  static std::vector<int>& Showing();
};

}  // namespace game
