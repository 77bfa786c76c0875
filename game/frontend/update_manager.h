#pragma once
// UpdateManager: the update prompt of the loading screen — shown when the configuration names an app version other
// than the installed one; without its dismiss button when the update is forced.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
}

namespace game {

class UpdateManager : public engine::Component {
 public:
  /// Seconds after a fetch before the check runs.
  static constexpr float kCheckDelay = 0.2f;
  engine::GameObject* groupUpdateUI = nullptr;
  engine::GameObject* btLater = nullptr;

  /// The installed app's version code (major × 10000 + minor × 100 + patch of the build).
  static int InstalledVersionCode();
  /// Shows the prompt when the configuration asks for it (see the class comment).
  void CheckForUpdate();
  void HidePopupUpdate();
  /// Opens the app's store page.
  void OnClickUpdate();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "UpdateManager"; }

 private:
  engine::EventHandle m_fetch = 0;
};

}  // namespace game
