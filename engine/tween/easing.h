#pragma once
// Easing: the curves that shape a tween's progress over its duration.

namespace engine {

/// Curve names follow the usual tweening vocabulary (In = slow start, Out = slow end).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

class Easing {
 public:
  /// The ease a tween gets unless told otherwise: OutQuad (quick start, gentle stop), the common default of
  /// casual-game tween libraries. Sequences use Linear over their own time and leave easing to their parts.
  static constexpr Ease kDefault = Ease::OutQuad;
  /// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1. Back and elastic curves overshoot in between.
  static float Evaluate(Ease ease, float t);
};

}  // namespace engine
