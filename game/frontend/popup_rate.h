#pragma once
// POPUP_RATE: the rating prompt — the player taps up to five stars; with four or more, OK opens the app's store
// page. OK closes it in every case.

#include <string>
#include <vector>

#include "game/frontend/popup_base.h"

namespace engine {
class GameObject;
}

namespace game {

class POPUP_RATE : public PopupBase {
 public:
  /// Stars needed for OK to open the store page.
  static constexpr int kStoreStars = 4;
  engine::GameObject* starContainer = nullptr;
  /// The star buttons, in order; each star's first child is its filled picture.
  std::vector<engine::GameObject*> allStars;
  int star = 0;

  /// Star `i` (from 1) tapped: fills stars 1..i.
  void OnClickStar(int i);
  void OnClickOK();
  void OnEnable() override;
  std::string TypeName() const override { return "POPUP_RATE"; }

 private:
  void ShowStars();
};

}  // namespace game
