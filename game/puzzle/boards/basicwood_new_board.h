#pragma once
// basicwoodNewBoard: a board whose wood is one rectangle of its anchors.

#include "game/puzzle/board_item.h"

namespace game {

class basicwoodNewBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "basicwoodNewBoard"; }
};

}  // namespace game
