#pragma once
// RotateAuto: turns its element clockwise on screen at a steady speed.

#include <string>

#include "engine/core/component.h"

namespace game {

class RotateAuto : public engine::Component {
 public:
  /// Degrees per second, clockwise.
  float rotationSpeed = 25;
  void Update() override;
  std::string TypeName() const override { return "RotateAuto"; }
};

}  // namespace game
