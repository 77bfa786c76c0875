#pragma once
// TabControl: a row of tab buttons over pages that slide; the tab in the middle of a switch cannot be left until
// its page has gone.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
}

namespace game {

class TabButton;

class TabControl : public engine::Component {
 public:
  std::vector<TabButton*> TabButtons;
  int StartTabID = 0;
  int FromID = 0;
  int ToID = 0;
  bool LockSwitchTab = false;
  /// The shown tab's button is drawn last.
  bool SetSiblingLastWhenShow = false;
  engine::Event<int> onShowTabComplete;

  /// Haptic tap, then ShowTab(id, none).
  void ShowTab(int id);
  /// Switches to tab `id`; ignored while a switch is still sliding.
  void ShowTab(int id, const std::function<void()>& onComplete);
  engine::GameObject* GetTabContent(int id) const;

  void Start() override;
  std::string TypeName() const override { return "TabControl"; }
};

}  // namespace game
