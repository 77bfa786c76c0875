#pragma once
// trigleBoard: a triangular board: wood inside anchors 0, 1, 2.

#include "game/puzzle/board_item.h"

namespace game {

class trigleBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "trigleBoard"; }
};

}  // namespace game
