#pragma once
// LevelEndScreens: the level flow's door to the end-of-level screens. The puzzle cannot see the screens (they sit
// above it), so it announces a win, a loss and the battle-pass panel here and the screens' room listens; the
// counts are what the automation reports.

#include <functional>

namespace game {

class LevelEndScreens {
 public:
  static LevelEndScreens& Instance();
  /// Times the win screen was asked for.
  int winShown = 0;
  /// Kind of the last loss (`DefaultUI.typeDefault`: 0 time out, 1 move bomb, 2 time bomb), -1 none.
  int loseKind = -1;
  int loseShown = 0;
  int masterPassShown = 0;

  /// The screens' handlers (installed by the game scene's screens, cleared when they go).
  std::function<void()> onWin;
  std::function<void(int kind)> onLose;
  std::function<void()> onMasterPass;

  /// The win screen (after the win chain).
  void ShowWin();
  /// The lose screen of a kind: 0 the time ran out, 1 a move bomb, 2 a time bomb went off.
  void ShowLose(int kind);
  /// The battle-pass panel over the win screen.
  void ShowMasterPass();
};

}  // namespace game
