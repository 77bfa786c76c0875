#pragma once
// ReviewManager: the review service the review unit talks to — prepare a review flow, then launch it. The desktop
// one shows our own review card and opens the store page; tests record.

#include <functional>
#include <optional>
#include <string>

namespace game {

/// A prepared review flow: the store page it leads to.
struct ReviewInfo {
  std::string storeUrl;
};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  /// Prepares a flow: `done(info, "")`, or `done(nothing, error name)`.
  virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string)> done) = 0;
  /// Launches a flow (prepared or not): `done("")` when it ran, `done(error name)` when it could not.
  virtual void LaunchReviewFlow(const std::optional<ReviewInfo>& info, std::function<void(std::string)> done) = 0;
};

}  // namespace game
