#pragma once
// BshapeBoard: a B: three rectangles and two discs.

#include "game/puzzle/board_item.h"

namespace game {

class BshapeBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "BshapeBoard"; }
};

}  // namespace game
