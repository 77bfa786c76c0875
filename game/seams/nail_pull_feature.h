#pragma once
// NailPullFeature: the pull-a-nail booster's mode; while `check` is on, the next tap on a nail pulls it out.

namespace game {

class NailPullFeature {
 public:
  static NailPullFeature& Instance();
  /// Pull mode is on.
  bool check = false;
  /// Arms the mode; the selected nail is dropped first.
  void SetupFeature();
};

}  // namespace game
