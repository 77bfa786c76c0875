#pragma once
// SS2PINKBoard: a board whose own outline collider decides what is wood.

#include "game/puzzle/board_item.h"

namespace game {

class SS2PINKBoard : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "SS2PINKBoard"; }
};

}  // namespace game
