#pragma once
// BattlePassItem: one reward of one pass level in a cell — its picture and amount, the claim button, the claimed
// tick and, on the master row without the pass, the lock.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BattlePassItem : public engine::Component {
 public:
  int32_t level = 0;
  bool isVIP = false;
  engine::ui::Image* icon = nullptr;
  engine::ui::Text* amount = nullptr;
  engine::GameObject* claimButton = nullptr;
  engine::GameObject* claimedMark = nullptr;
  engine::GameObject* lockMark = nullptr;
  /// Opens the buy-master-pass panel (a tap on a locked master reward).
  std::function<void()> openBuyPanel;

  /// Redraws from the pass's state.
  void Refresh();
  /// The tap: claims when it can, else offers the master pass for a locked master reward.
  void OnClick();
  std::string TypeName() const override { return "BattlePassItem"; }
};

}  // namespace game
