#pragma once
// ShakeTween: a decaying random wobble around a base pose (position or rotation), drawn from the shared Random.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

/// Shape of a shake.
struct ShakeSettings {
  /// Seconds.
  float duration = 0.5f;
  /// Largest offset per axis: world units for positions, degrees for rotations.
  Vector3 strength{1, 1, 0};
  /// Direction changes per second.
  int vibrato = 10;
  /// 0..180 degrees: how far each new direction strays from straight back.
  float randomness = 90;
  /// Shown values are rounded to whole units (degrees for rotations).
  bool snapping = false;
  /// The wobble dies down towards the end instead of keeping full strength.
  bool fadeOut = true;
};

class ShakeTween : public Tween {
 public:
  /// capture reads the base pose when the shake starts; show displays base + offset.
  ShakeTween(const ShakeSettings& settings, std::function<void()> capture, std::function<void(Vector3)> show);

  /// The offsets the shake passes through, evenly spaced in time; the first and the last are zero.
  const std::vector<Vector3>& points() const { return m_points; }
  /// Offset at progress p (0..1).
  Vector3 OffsetAt(float p) const;

 protected:
  void Startup() override;
  void Apply(float p) override;
  void Release() override;

 private:
  std::vector<Vector3> m_points;
  std::function<void()> m_capture;
  std::function<void(Vector3)> m_show;
};

}  // namespace engine
