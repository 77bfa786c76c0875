#pragma once
// LevelTeardownLink: when the player leaves the game scene, the stage on screen goes back to its pools while the
// screen is black.

#include <string>

#include "engine/core/component.h"

namespace game {

class LevelTeardownLink : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "LevelTeardownLink"; }

 private:
  uint64_t m_handle = 0;
};

}  // namespace game
