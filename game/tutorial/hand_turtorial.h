#pragma once
// HandTurtorial: a pointing hand that walks through the placements of the level records' hand list, one step per
// tap of the player, and hides when the list is empty.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
}

namespace game {

class HandTurtorial : public engine::Component {
 public:
  /// The hand picture (a world-space object); this object when unset.
  engine::GameObject* hand = nullptr;
  /// Takes the next placement, or hides the hand when none is left.
  void ActionHand();

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "HandTurtorial"; }

 private:
  engine::EventHandle m_tap = 0;
  engine::GameObject* Hand();
};

}  // namespace game
