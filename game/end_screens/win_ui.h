#pragma once
// WinUI: the win screen — the time the level took, then the next button a second later; from level 3 on the
// next button leads to the chest screen, before that straight into the next level.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class WinUI : public engine::Component {
 public:
  engine::GameObject* buttonNext = nullptr;
  engine::ui::Text* textTimeWin = nullptr;
  /// The battle-pass panel; the next button waits while it shows.
  engine::GameObject* battlePassPanel = nullptr;

  /// The win sequence: ads prepared, difficulty support told, the pass panel hidden, win particles, the screen.
  static void ShowWinUI();
  /// "mm:ss" of whole seconds.
  static std::string TimePlayedText(float seconds);

  void NextLevel();
  void ReplayBtn();

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "WinUI"; }

 private:
  /// Next was pressed: the screen is on its way out, further presses are ignored until it shows again.
  bool m_leaving = false;
};

}  // namespace game
