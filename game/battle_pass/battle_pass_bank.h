#pragma once
// BattlePassBank: the pass bank's row — tickets collected this season against the full mark, the coins they pay
// at the season's end, and its claim (the master pass's).

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BattlePassBank : public engine::Component {
 public:
  engine::ui::Text* progressText = nullptr;
  engine::ui::Image* bar = nullptr;
  engine::ui::Text* coinsText = nullptr;
  engine::ui::Image* coinIcon = nullptr;
  engine::GameObject* claimButton = nullptr;
  engine::GameObject* claimedMark = nullptr;
  std::function<void()> openBuyPanel;

  void Refresh();
  void OnClick();
  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "BattlePassBank"; }

 private:
  engine::EventHandle m_items = 0;
};

}  // namespace game
