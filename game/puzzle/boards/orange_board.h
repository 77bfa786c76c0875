#pragma once
// OrangeBoard: a round board: wood inside the disc through anchor 0.

#include "game/puzzle/board_item.h"

namespace game {

class OrangeBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "OrangeBoard"; }
};

}  // namespace game
