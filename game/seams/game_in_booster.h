#pragma once
// GameInBooster: the booster popup as far as play needs it: the pending paid action, its booster name and use
// count, the two content groups, and whether it is showing.

#include <functional>
#include <string>

namespace game {

class GameInBooster {
 public:
  static GameInBooster& Instance();
  /// What to do once the booster is paid.
  static inline std::function<void()> ActionBooster;
  static inline std::string NameBooster;
  static inline int UsedBooster = 0;
  /// Content groups: boosters (nhan1) and an ad-locked hole (nhan2).
  bool nhan1Visible = true;
  bool nhan2Visible = false;
  bool shown = false;
  /// Times the popup was opened.
  int showCount = 0;

  void Show();
  void Hide();
  /// The player paid: hide and run the pending action.
  void ActionBoosterFunction();
};

}  // namespace game
