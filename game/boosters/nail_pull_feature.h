#pragma once
// NailPullFeature: the pull-a-nail booster's mode. While `check` is on, every pullable nail shows its outline and
// the next tap on one takes it out of the level for good.

#include "engine/core/event.h"

namespace game {

class NailPullFeature {
 public:
  static NailPullFeature& Instance();
  /// Pull mode is on.
  bool check = false;
  /// Raised after a nail was pulled out (the undo button steps aside: a pulled nail stays out).
  static engine::Event<>& EventNailPulled();

  /// Arms the mode: the selected nail is dropped first and every visible nail shows its outline.
  void SetupFeature();
  /// Ends the mode and hides the outlines.
  void NotSetupFeature();
};

}  // namespace game
