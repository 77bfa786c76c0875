#pragma once
// DailyQuestScrollItem: one row of today's quests — its mission, progress bar, badge reward and the claim, tick or
// go-to that fits its state.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/daily_quest_type.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyQuestScrollItem : public engine::Component {
 public:
  /// The quest's place in today's list.
  size_t index = 0;
  engine::ui::Text* tMission = nullptr;
  engine::ui::Text* tProgress = nullptr;
  engine::ui::Image* iProgress = nullptr;
  engine::ui::Text* tReward = nullptr;
  engine::ui::Button* bClaim = nullptr;
  engine::ui::Button* bGoTo = nullptr;
  engine::GameObject* tick = nullptr;
  /// Dims the claimed row.
  engine::ui::Image* dimGroup = nullptr;
  /// Where a go-to leads for a quest type (set by the page).
  std::function<void(DailyQuestType)> goTo;

  /// Complete (progress reached the target).
  bool Complete() const;
  bool Claimed() const;
  void Draw();
  void OnClickClaim();
  void OnClickGoTo();
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "DailyQuestScrollItem"; }

 private:
  engine::EventHandle m_change = 0;
};

}  // namespace game
