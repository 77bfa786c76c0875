#pragma once
// POPUP_SPRING_TREASURE: the next steps of the treasure ladder, top step first; after a paid step the ladder is
// seen to move up by one.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/frontend/popup_base.h"

namespace game {

class SpringTreasureItem;

class POPUP_SPRING_TREASURE : public PopupBase {
 public:
  /// Seconds of the advance animation.
  static constexpr float kAdvanceSeconds = 0.4f;
  /// Slot positions (anchored positions), top step first.
  std::vector<engine::Vector2> AllItemsPos;
  /// One step per slot.
  std::vector<SpringTreasureItem*> Items;
  /// The copy that shows the step just taken shrinking away.
  SpringTreasureItem* itPrefab = nullptr;

  /// Shows the ladder from the next step on; `anim` plays the advance.
  void InitItems(bool anim);
  void Start() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "POPUP_SPRING_TREASURE"; }

 private:
  engine::EventHandle m_reward = 0;
};

}  // namespace game
