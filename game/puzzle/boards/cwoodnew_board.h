#pragma once
// CwoodnewBoard: a board whose wood is three rectangles of its anchors.

#include "game/puzzle/board_item.h"

namespace game {

class CwoodnewBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "CwoodnewBoard"; }
};

}  // namespace game
