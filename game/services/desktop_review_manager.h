#pragma once
// DesktopReviewManager: the review flow on a desktop — our review card asks the player, and "rate" opens the
// configured store page with the desktop's opener. The store address must be a safe http(s) address.

#include <functional>
#include <string>

#include "game/services/review_manager.h"

namespace game {

class ProcessLauncher;

class DesktopReviewManager : public ReviewManager {
 public:
  /// The store page the card leads to.
  std::string storeUrl;
  /// Starts xdg-open (the spawner when null; headless runs give one that only records).
  ProcessLauncher* launcher = nullptr;
  /// Shows the card and answers true when the player chose to rate (set by the scene that builds the card).
  std::function<void(std::function<void(bool rate)>)> showCard;

  void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string)> done) override;
  void LaunchReviewFlow(const std::optional<ReviewInfo>& info, std::function<void(std::string)> done) override;
};

}  // namespace game
