#pragma once
// DailyQuestTargetUI: one chest on the badge bar — dark until its badge count is reached, then ready, then opened
// once claimed (once per day).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/profile/item_reward_module.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyQuestTargetUI : public engine::Component {
 public:
  int id = 0;
  /// Badges needed.
  int require = 20;
  std::vector<ItemRewardModule> Rewards;
  engine::ui::Image* iChest = nullptr;
  engine::GameObject* tick = nullptr;
  engine::ui::Text* tValue = nullptr;
  bool isOpened = false;
  bool isDark = true;
  /// The chest's look: 0 dark, 1 ready, 2 opened.
  int ChestStatus = 0;

  /// Draws from the badge count and the claimed flag.
  void Draw(int badges);
  void SetDark();
  void SetReady();
  void SetOpened();
  /// Pays the rewards from the chest when ready.
  void OnClick();
  void Start() override;
  std::string TypeName() const override { return "DailyQuestTargetUI"; }

 private:
  void Pulse(bool on);
  bool m_pulsing = false;
};

}  // namespace game
