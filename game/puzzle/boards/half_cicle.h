#pragma once
// HalfCicle: a half-disc board.

#include "game/puzzle/board_item.h"

namespace game {

class HalfCicle : public Board_Item {
 public:
  bool Define_intersection(engine::Vector3 positionM) override;
  std::string TypeName() const override { return "HalfCicle"; }
};

}  // namespace game
