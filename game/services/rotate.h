#pragma once
// Rotate: turns its object about the vertical axis at 100 degrees per second of game time (a spinning coin).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Rotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "Rotate"; }

 private:
  engine::Vector3 m_euler;
};

}  // namespace game
