#pragma once
// LevelHolderChallenge: the built challenge level — its holes in file order and the hole colour of each colour id.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class ChallengeHole;

class LevelHolderChallenge : public engine::Component {
 public:
  /// The holes, in file order (the list the editor calls ChallengeHole; a member cannot share the class name).
  std::vector<game::ChallengeHole*> holes;
  /// Hole colour of each colour id.
  std::vector<engine::Color> colorMain;

  std::string TypeName() const override { return "LevelHolderChallenge"; }
};

}  // namespace game
