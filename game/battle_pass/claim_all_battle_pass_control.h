#pragma once
// ClaimAllBattlePassControl: the panel that lists every reached, unclaimed reward of both rows and claims them in
// one tap (the master row with the pass; without it the panel offers the pass).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class ClaimAllBattlePassControl : public engine::Component {
 public:
  engine::Transform* freeContainer = nullptr;
  engine::Transform* vipContainer = nullptr;
  engine::GameObject* claimButton = nullptr;
  engine::GameObject* buyButton = nullptr;
  /// Makes the picture of one listed reward (row, master row) in a container.
  std::function<engine::ui::Image*(engine::Transform* container, int row, bool isVIP)> makeItem;

  /// The rows listed now, free then master.
  const std::vector<int>& freeRows() const { return m_free; }
  const std::vector<int>& vipRows() const { return m_vip; }
  void Show();
  void Claim();
  std::string TypeName() const override { return "ClaimAllBattlePassControl"; }

 private:
  void Clear();
  std::vector<int> m_free, m_vip;
  std::vector<engine::ui::Image*> m_freeIcons, m_vipIcons;
};

}  // namespace game
