#pragma once
// LevelEndScreens: the win and lose screens as far as the level flow opens them.

namespace game {

class LevelEndScreens {
 public:
  static LevelEndScreens& Instance();
  /// Times the win screen was shown.
  int winShown = 0;
  /// Kind of the last lose screen (0 time out, 1 bomb by moves, 2 bomb by time), -1 none.
  int loseKind = -1;
  int loseShown = 0;
  int masterPassShown = 0;
  void ShowWin() { ++winShown; }
  void ShowLose(int kind) {
    loseKind = kind;
    ++loseShown;
  }
  void ShowMasterPass() { ++masterPassShown; }
};

}  // namespace game
