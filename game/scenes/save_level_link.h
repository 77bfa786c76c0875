#pragma once
// SaveLevelLink: keeps the level flow's level number and the save record in step — the record's level is read
// when the game scene opens and every change of level is saved at once.

#include <string>

#include "engine/core/component.h"

namespace game {

class SaveLevelLink : public engine::Component {
 public:
  /// A level asked for on the command line (0: none); used by the next game scene instead of the saved one.
  static inline int requestedLevel = 0;

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SaveLevelLink"; }

 private:
  uint64_t m_levelHandle = 0;
};

}  // namespace game
