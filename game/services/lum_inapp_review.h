#pragma once
// LumInappReview: prepares the review flow at start so a review card can be launched without delay.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/services/base_lum_unit.h"
#include "game/services/review_manager.h"

namespace game {

class LumInappReview : public BaseLUMUnit {
 public:
  /// The review service (made when the unit is created: the desktop one).
  std::shared_ptr<ReviewManager> _reviewManager;
  /// The prepared flow, or nothing.
  std::optional<ReviewInfo> _playReviewInfo;

  void Awake() override;
  void OnDestroy() override;
  /// Stores the flag and starts preparing the flow.
  void Init(bool test) override;
  /// Launches the review card with the prepared flow (or none); `onError` runs when it could not be launched.
  void LaunchReviewCrt(std::function<void()> onError);
  /// A launch is under way.
  bool launching() const { return m_launching; }
  std::string TypeName() const override { return "LumInappReview"; }

 private:
  void Prepare();
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  bool m_launching = false;
};

}  // namespace game
