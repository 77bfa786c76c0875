#pragma once
// Moon2Board: a crescent: the main disc minus the disc of cicle2.

#include "game/puzzle/board_item.h"

namespace game {

class Moon2Board : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Moon2Board"; }
  void Awake() override;
  /// Centre of the disc cut out of the main disc (a child named "cicle2" of the template).
  engine::Transform* cicle2 = nullptr;
};

}  // namespace game
