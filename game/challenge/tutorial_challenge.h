#pragma once
// TutorialChallenge: the first-time explanation of the colour sort; the clock waits while it shows.

#include <string>

#include "engine/core/component.h"

namespace game {

class TutorialChallenge : public engine::Component {
 public:
  /// Popup sound and the clock paused.
  void OnEnable() override;
  /// The clock runs again.
  void OnDisable() override;
  /// Its close button.
  void Close();
  std::string TypeName() const override { return "TutorialChallenge"; }
};

}  // namespace game
