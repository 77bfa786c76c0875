#pragma once
// SpinDraw: the wheel's maths — the weighted draw of a prize sector and the turn that brings it under the pointer.

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

class SpinDraw {
 public:
  /// Whole turns the wheel makes before it settles (the value runs from −(z + 3600)).
  static constexpr float kExtraDegrees = 3600.0f;
  /// Seconds of one spin.
  static constexpr float kSpinSeconds = 4.0f;
  /// A random integer in [min, max) — the game's one seeded source in play, a fixed stream in tests.
  using RangeFn = std::function<int(int minInclusive, int maxExclusive)>;

  /// Each sector's index as many times as its weight, shuffled uniformly, first entry. A negative weight counts
  /// as 0; -1 when no sector has weight.
  static int Draw(const std::vector<int32_t>& weights, const RangeFn& range);
  /// Draw over the shared seeded source.
  static int Draw(const std::vector<int32_t>& weights);

  /// Start of the animated value for a wheel now at `z` degrees (0..360): −(z + 3600).
  static float StartValue(float z);
  /// End of the animated value for prize sector `t` with `rot` degrees per sector and a jitter `j` (−30..29).
  static float EndValue(float rot, int t, int j);
  /// The wheel's angle is minus the value; this folds it into 0..360.
  static float WheelAngle(float value);
  /// Degrees the wheel's final angle lies off the centre of sector `t` (0 when dead centre), −180..180.
  static float OffCentre(float wheelAngle, float rot, int t);
};

}  // namespace game
