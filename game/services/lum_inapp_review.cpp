/*
 * Keeps at most one prepared review flow and spends it on the next launch. Init requests the flow
 * from the review manager, the answer is stored, and LaunchReviewCrt takes it out and hands it
 * over. Both callbacks hold a weak reference to m_alive, which OnDestroy releases, so an answer
 * that comes later is ignored.
 */
#include "game/services/lum_inapp_review.h"

#include "engine/core/log.h"
#include "game/services/desktop_review_manager.h"
#include "game/services/log_manager.h"

namespace game {

void LumInappReview::Awake() {
  if (!_reviewManager) _reviewManager = std::make_shared<DesktopReviewManager>();
}

void LumInappReview::OnDestroy() { m_alive.reset(); }

void LumInappReview::Init(bool test) {
  isTest = test;
  Prepare();
}

void LumInappReview::Prepare() {
  if (!_reviewManager) _reviewManager = std::make_shared<DesktopReviewManager>();
  std::weak_ptr<bool> alive = m_alive;
  _reviewManager->RequestReviewFlow([this, alive](std::optional<ReviewInfo> info, std::string error) {
    if (alive.expired()) return;
    if (!info) {
      engine::Log::Warning("Request review failed : " + error);
      return;
    }
    LogManager::Log("Request review success");
    _playReviewInfo = std::move(info);
  });
}

void LumInappReview::LaunchReviewCrt(std::function<void()> onError) {
  // A call made while a launch is under way returns without running onError.
  if (!_reviewManager || m_launching) return;
  LogManager::Log("Lauch review");
  m_launching = true;
  std::optional<ReviewInfo> info = std::move(_playReviewInfo);
  // A moved-from optional still counts as holding a value, so without the reset the next launch
  // would pass on an emptied flow.
  _playReviewInfo.reset();
  std::weak_ptr<bool> alive = m_alive;
  _reviewManager->LaunchReviewFlow(info, [this, alive, onError](std::string error) {
    if (alive.expired()) return;
    m_launching = false;
    if (error.empty()) return;
    engine::Log::Warning("Lauch review failed : " + error);
    if (onError) onError();
  });
}

}  // namespace game
