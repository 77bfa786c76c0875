#pragma once
// StageModelBuilder: turns a StageDescription (what a level file holds) into the StageModel the solver uses,
// following the load rules: a nail or hidden nail over solid wood cuts a board hole there; holes, nails and locks
// meet by position key.

#include <string>
#include <vector>

#include "tools/levelgen/stage_description.h"
#include "tools/levelgen/stage_frame.h"
#include "tools/levelgen/stage_model.h"

namespace levelgen {

class StageModelBuilder {
 public:
  /// Unknown board kinds are skipped and named in `problems`.
  static StageModel Build(const StageDescription& stage, const StageFrame& frame,
                          std::vector<std::string>* problems = nullptr);
  /// The game's position key of a point ("(x, y, z)", two decimals each), so holes and nails match as they do in play.
  static std::string KeyOf(const game::XYZ& p);
};

}  // namespace levelgen
