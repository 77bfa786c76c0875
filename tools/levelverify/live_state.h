#pragma once
// LiveState: what the game reports about the stage in play (the automation "state" answer), read into plain
// values. The fields are the game's own declaration (game/automation_state); reading never throws: a missing or
// mistyped field keeps its default and is named in `problems` (fields a reader must do without are std::optional).

#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/automation_state/automation_state.h"
#include "tools/levelgen/point2.h"

namespace levelverify {

using LiveBoard = game::AutomationState<levelgen::Point2>::Board;
using LiveHole = game::AutomationState<levelgen::Point2>::Hole;
using LiveScrew = game::AutomationState<levelgen::Point2>::Screw;

struct LiveState : game::AutomationState<levelgen::Point2> {
  std::vector<std::string> problems;

  /// Reads the "state" object of an answer.
  static LiveState FromJson(const engine::Json& state);
  /// Boards still in play.
  int BoardsLeft() const;
  /// The screw the player holds, or null.
  const LiveScrew* Selected() const;
  /// The kind of the first bomb that has gone off ("Move", "Timer" or "Board"), empty when none has.
  std::string Exploded(bool standingOnly) const;
};

}  // namespace levelverify
