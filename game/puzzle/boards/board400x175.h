#pragma once
// board400x175: a plain plank whose whole outline is wood.

#include "game/puzzle/board_item.h"

namespace game {

class board400x175 : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "board400x175"; }
};

}  // namespace game
