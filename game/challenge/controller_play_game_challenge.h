#pragma once
// ControllerPlayGameChallenge: turns a touch that is not on the UI into taps on the challenge holes under it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class ControllerPlayGameChallenge : public engine::Component {
 public:
  void Update() override;
  /// A tap at a screen point (logical pixels, origin bottom-left).
  void TapScreen(engine::Vector2 screen);
  /// A tap at a world point: every hole whose collider holds it, in hit order.
  void TapWorld(engine::Vector2 world);
  std::string TypeName() const override { return "ControllerPlayGameChallenge"; }
};

}  // namespace game
