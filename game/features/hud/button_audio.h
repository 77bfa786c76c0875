#pragma once
// ButtonAudio: the click of the game's buttons — a sound and a short buzz.

#include <string>

#include "engine/core/component.h"

namespace game {

class ButtonAudio : public engine::Component {
 public:
  /// Plays the click; wires itself to the button on its object when there is one.
  void SFX();
  void Start() override;
  std::string TypeName() const override { return "ButtonAudio"; }
};

}  // namespace game
