/*
 * Runs a review in two steps: the request answers with the checked store address, and the launch
 * shows the card and opens the address if the player agrees. Both steps report through callbacks,
 * where an empty text means no error.
 */
#include "game/services/desktop_review_manager.h"

#include "engine/core/log.h"
#include "game/services/desktop_opener.h"
#include "game/services/safe_url.h"

namespace game {

void DesktopReviewManager::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string)> done) {
  std::string why;
  if (!SafeUrl::IsWebAddress(storeUrl, &why)) {
    engine::Log::Warning("DesktopReviewManager: store address '" + storeUrl + "' refused: " + why);
    done(std::nullopt, "InvalidStoreUrl");
    return;
  }
  done(ReviewInfo{storeUrl}, "");
}

void DesktopReviewManager::LaunchReviewFlow(const std::optional<ReviewInfo>& info,
                                            std::function<void(std::string)> done) {
  // The address is checked again below because the caller may pass its own info, or none, which
  // selects the configured address.
  const std::string url = info ? info->storeUrl : storeUrl;
  if (!SafeUrl::IsWebAddress(url)) {
    done("InvalidStoreUrl");
    return;
  }
  if (!showCard) {
    done("NoReviewCard");
    return;
  }
  ProcessLauncher* run = launcher;
  showCard([url, run, done](bool rate) {
    // Declining is a normal end, so it reports no error.
    if (!rate) {
      done("");
      return;
    }
    done(DesktopOpener::Open(url, run) ? "" : "StoreNotOpened");
  });
}

}  // namespace game
