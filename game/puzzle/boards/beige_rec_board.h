#pragma once
// BeigeRecBoard: a board whose own outline collider decides what is wood.

#include "game/puzzle/board_item.h"

namespace game {

class BeigeRecBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "BeigeRecBoard"; }
};

}  // namespace game
