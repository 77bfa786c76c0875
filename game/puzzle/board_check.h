#pragma once
// BoardCheck: the fall-out zone below the screen; a board that enters it counts itself gone.

#include <string>

#include "engine/core/component.h"

namespace game {

class BoardCheck : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  std::string TypeName() const override { return "BoardCheck"; }
};

}  // namespace game
