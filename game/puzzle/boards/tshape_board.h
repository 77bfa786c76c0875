#pragma once
// TshapeBoard: a board whose wood is two rectangles of its anchors.

#include "game/puzzle/board_item.h"

namespace game {

class TshapeBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "TshapeBoard"; }
};

}  // namespace game
