#pragma once
// StagePreview: draws a stage as an SVG picture (boards by layer, holes, nails, locks, keys, bombs, the visible
// frame) so a layout can be looked at without the game.

#include <string>

#include "tools/levelgen/stage_description.h"
#include "tools/levelgen/stage_frame.h"

namespace levelgen {

class StagePreview {
 public:
  /// SVG text; 80 pixels per world unit.
  static std::string Svg(const StageDescription& stage, const StageFrame& frame, const std::string& title);
};

}  // namespace levelgen
