#pragma once
// Shackle8: a shackle: rectangle 0 or the discs around Cicle4 and Cicle5.

#include "game/puzzle/board_item.h"

namespace game {

class Shackle8 : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Shackle8"; }
  void Awake() override;
  /// Centres of the two end discs (children named "Cicle4" and "Cicle5" of the template).
  engine::Transform* Cicle4 = nullptr;
  engine::Transform* Cicle5 = nullptr;
};

}  // namespace game
