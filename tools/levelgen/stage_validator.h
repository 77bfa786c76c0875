#pragma once
// StageValidator: refuses stage descriptions that could break loading or play — entries the loader skips or
// stops at, unknown board kinds, zero scales (the loader divides by them), layers beyond the physics layers,
// holes and nails that do not meet, unknown bomb kinds, out-of-frame objects.

#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/stage_description.h"
#include "tools/levelgen/stage_frame.h"

namespace levelgen {

struct ValidationReport {
  /// Reasons to refuse the stage.
  std::vector<std::string> errors;
  /// Oddities that load fine.
  std::vector<std::string> warnings;
  bool Ok() const { return errors.empty(); }
};

class StageValidator {
 public:
  /// Highest board layer accepted (board physics layer = layer + 7, and nail layers need room above).
  static constexpr int kMaxLayer = 6;
  static constexpr int kMaxHoles = 128;
  static constexpr int kMaxBoards = 64;

  static ValidationReport CheckText(std::string_view text, const StageFrame& frame);
  static ValidationReport Check(const StageDescription& stage, const StageFrame& frame);
};

}  // namespace levelgen
