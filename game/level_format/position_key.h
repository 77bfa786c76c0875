#pragma once
// Position keys: a world position as text with two decimals per coordinate, e.g. "(1.25, -3.00, 0.00)".
// Holes, locks and nails are matched by this text, so two positions that round alike are the same place.

#include <string>

#include "engine/core/math.h"
#include "game/level_format/xyz.h"

namespace game {

/// One coordinate with exactly two decimals, rounded half away from zero on the float's exact value, a point as
/// separator and "-" only when the rounded value is below zero (so -0.001 and -0 give "0.00").
std::string FormatKeyCoordinate(float value);

/// "(x, y, z)" with each coordinate as FormatKeyCoordinate.
std::string PositionKey(engine::Vector3 position);
inline std::string PositionKey(const XYZ& position) { return PositionKey(position.ToVector3()); }

}  // namespace game
