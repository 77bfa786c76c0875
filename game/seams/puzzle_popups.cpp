/*
 * Keeps the ids of open popups in one shared list and tells listeners when one opens or closes.
 * Show and Close change the list before raising, so a listener that asks IsPopupShowing gets the
 * new state.
 */
#include "game/seams/puzzle_popups.h"

#include <algorithm>

namespace game {

engine::Event<int>& PuzzlePopups::OnPopupShow() {
  static engine::Event<int> e;
  return e;
}

engine::Event<int>& PuzzlePopups::OnPopupClose() {
  static engine::Event<int> e;
  return e;
}

engine::Event<>& PuzzlePopups::OnClickReplayAction() {
  static engine::Event<> e;
  return e;
}

std::vector<int>& PuzzlePopups::Showing() {
  static std::vector<int> showing;
  return showing;
}

// Showing an open popup again adds no second entry but still raises the event.
void PuzzlePopups::Show(int popup) {
  if (!IsPopupShowing(popup)) Showing().push_back(popup);
  OnPopupShow().Raise(popup);
}

void PuzzlePopups::Close(int popup) {
  std::erase(Showing(), popup);
  OnPopupClose().Raise(popup);
}

bool PuzzlePopups::IsPopupShowing(int popup) {
  return std::find(Showing().begin(), Showing().end(), popup) != Showing().end();
}

void PuzzlePopups::Reset() { Showing().clear(); }

}  // namespace game
