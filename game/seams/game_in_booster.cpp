/*
 * Tracks whether the booster popup is open and, once paid, hides it before running the pending
 * action.
 */
#include "game/seams/game_in_booster.h"

namespace game {

GameInBooster& GameInBooster::Instance() {
  static GameInBooster s;
  return s;
}

void GameInBooster::Show() {
  shown = true;
  ++showCount;
}

void GameInBooster::Hide() { shown = false; }

void GameInBooster::ActionBoosterFunction() {
  Hide();
  // Runs a copy, so the action may set ActionBooster anew while it is still executing.
  if (auto action = ActionBooster) action();
}

}  // namespace game
