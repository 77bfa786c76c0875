#pragma once
// EndScreensLink: hangs the game scene's end screens on the level flow's door (LevelEndScreens) while the scene
// lives: a win opens the win screen, a loss the lose screen of its kind, the pass option the battle-pass panel.

#include <string>

#include "engine/core/component.h"

namespace game {

class EndScreensLink : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "EndScreensLink"; }
};

}  // namespace game
