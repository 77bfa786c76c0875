#pragma once
// RewardButtonStatus: locks a "watch a video" button while no rewarded video is ready.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace game {

class RewardButtonStatus : public engine::Component {
 public:
  /// The guarded button; the one on this object when unset.
  engine::ui::Button* button = nullptr;
  /// Shown while locked.
  engine::GameObject* groupLock = nullptr;
  /// Hidden while locked.
  std::vector<engine::GameObject*> ListObjectsInActiveWhenLock;

  /// The ad manager's answers: whether a rewarded video is ready now, and the moments one finishes loading and
  /// one closes. The ad manager installs the question and raises the two events; with no question installed no
  /// video counts as ready.
  static std::function<bool()>& IsRewardVideoReady();
  static engine::Event<> OnRewardVideoLoaded;
  static engine::Event<> OnRewardVideoClosed;

  bool locked() const { return m_locked; }
  /// Locks (not interactable, lock group shown, the listed objects hidden) or unlocks.
  void SetLocked(bool locked);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "RewardButtonStatus"; }

 private:
  bool m_locked = false;
  engine::EventHandle m_loaded = 0;
  engine::EventHandle m_closed = 0;
};

}  // namespace game
