/*
 * Maps a tween's linear progress to eased progress, with one closed formula per curve and no state
 * kept between calls. Evaluate clamps its input and settles both end points before choosing a
 * formula, so the curves only see values strictly between 0 and 1. In-out curves join two mirrored
 * halves at 0.5.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {
constexpr float kBack = 1.70158f;          // overshoot of the back curves (about 10 %)
// Halving each half-curve also halves its dip, so the constant is larger here to keep the
// overshoot near 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness, meeting at height 1 with lows of 0, 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies: 7.5625 * 0.04545² + 0.75 is about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The end points are exact for every curve, so a finished tween lands on its end value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::OutElastic: {
      // One oscillation takes 0.3 of the duration, and the curve first crosses 1 at t = 0.075.
      constexpr float c = 2 * kPi / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
    }
    case Ease::OutBounce: return OutBounce(t);
  }
  return t;
}

}  // namespace engine
