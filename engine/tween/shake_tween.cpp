#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {

ShakeTween::ShakeTween(const ShakeSettings& s, std::function<void()> capture, std::function<void(Vector3)> show)
    : Tween(s.duration), m_capture(std::move(capture)), m_show(std::move(show)) {
  SetEase(Ease::Linear);  // the decay is in the points; time runs evenly through them
  // The path is drawn now, at creation, so the shared source is used at a predictable moment.
  int segments = std::max(2, static_cast<int>(std::lround(std::max(0, s.vibrato) * std::max(0.0f, s.duration))));
  float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
  m_points.assign(static_cast<size_t>(segments) + 1, Vector3{});
  // Each new direction points roughly back where the last came from, give or take `randomness`, so the
  // shake crosses its base pose instead of drifting away.
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 1; i < segments; ++i) {
    if (i > 1) angle += 180.0f + Random::Range(-randomness, randomness);
    float k = s.fadeOut ? static_cast<float>(segments - i) / static_cast<float>(segments) : 1.0f;
    float a = angle * kDeg2Rad;
    m_points[static_cast<size_t>(i)] = {std::cos(a) * s.strength.x * k, std::sin(a) * s.strength.y * k,
                                        std::cos(a) * s.strength.z * k};
  }
}

Vector3 ShakeTween::OffsetAt(float p) const {
  p = std::clamp(p, 0.0f, 1.0f);
  size_t segments = m_points.size() - 1;
  float x = p * static_cast<float>(segments);
  size_t i = std::min(static_cast<size_t>(x), segments - 1);
  float f = x - static_cast<float>(i);
  if (p >= 1.0f) return m_points.back();
  return Vector3::Lerp(m_points[i], m_points[i + 1], f);
}

void ShakeTween::Startup() {
  if (m_capture) m_capture();
}

void ShakeTween::Apply(float p) {
  if (m_show) m_show(OffsetAt(p));
}

void ShakeTween::Release() {
  Tween::Release();
  m_capture = nullptr;
  m_show = nullptr;
}

}  // namespace engine
