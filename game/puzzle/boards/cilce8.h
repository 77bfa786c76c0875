#pragma once
// Cilce8: a ring with a bar: rectangle 0 or the ring between anchors 4 and 5.

#include "game/puzzle/board_item.h"

namespace game {

class Cilce8 : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Cilce8"; }
};

}  // namespace game
