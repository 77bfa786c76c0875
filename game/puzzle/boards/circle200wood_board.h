#pragma once
// Circle200woodBoard: a round board: wood inside the disc through anchor 0.

#include "game/puzzle/board_item.h"

namespace game {

class Circle200woodBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "Circle200woodBoard"; }
};

}  // namespace game
