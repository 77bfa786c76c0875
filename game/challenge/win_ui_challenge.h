#pragma once
// WinUiChallenge: the win screen of the daily challenge — marks the day won and plays the confetti.

#include <string>

#include "engine/core/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class WinUiChallenge : public engine::Component {
 public:
  /// The win confetti (optional).
  engine::ParticleSystem* particles = nullptr;

  void OnEnable() override;
  /// Back to the home screen.
  void Home();
  std::string TypeName() const override { return "WinUiChallenge"; }
};

}  // namespace game
