#pragma once
// PropertyTween: a tween of one value reached through a getter and a setter (float, int, vectors, colours).

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

/// How a tweened value is blended; arithmetic and vector types blend linearly.
template <class T>
struct TweenValue {
  static T Lerp(const T& a, const T& b, float t) { return static_cast<T>(a + (b - a) * t); }
  static T Add(const T& a, const T& b) { return a + b; }
};
/// Counters show whole numbers, rounded to the nearest.
template <>
struct TweenValue<int> {
  static int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
  }
  static int Add(int a, int b) { return a + b; }
};
/// Colour components stay in 0..1 even when an ease overshoots.
template <>
struct TweenValue<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    Color c = Color::Lerp(a, b, t);
    return {mathf::Clamp01(c.r), mathf::Clamp01(c.g), mathf::Clamp01(c.b), mathf::Clamp01(c.a)};
  }
  static Color Add(const Color& a, const Color& b) {
    return {mathf::Clamp01(a.r + b.r), mathf::Clamp01(a.g + b.g), mathf::Clamp01(a.b + b.b), mathf::Clamp01(a.a + b.a)};
  }
};

template <class T>
class PropertyTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  /// Adjusts start and end once the start value is known (rotations choose their path here).
  using StartupAdjust = std::function<void(T& start, T& end, bool relative)>;

  PropertyTween(Getter getter, Setter setter, T end, float duration)
      : Tween(duration), m_get(std::move(getter)), m_set(std::move(setter)), m_end(end) {}

  /// Plays from this value instead of the current one (it is shown as soon as the tween starts).
  PropertyTween& SetFrom(T start) {
    m_from = start;
    m_hasFrom = true;
    return *this;
  }
  void SetStartupAdjust(StartupAdjust adjust) { m_adjust = std::move(adjust); }
  /// Start value (known once started) and end value.
  const T& startValue() const { return m_start; }
  const T& endValue() const { return m_end; }

 protected:
  void Startup() override {
    m_start = m_hasFrom ? m_from : (m_get ? m_get() : T{});
    if (isRelative()) m_end = TweenValue<T>::Add(m_start, m_end);
    if (m_adjust) m_adjust(m_start, m_end, isRelative());
  }
  void Apply(float p) override {
    if (m_set) m_set(TweenValue<T>::Lerp(m_start, m_end, p));
  }
  void Release() override {
    Tween::Release();
    m_get = nullptr;
    m_set = nullptr;
    m_adjust = nullptr;
  }

 private:
  Getter m_get;
  Setter m_set;
  StartupAdjust m_adjust;
  T m_start{};
  T m_end;
  T m_from{};
  bool m_hasFrom = false;
};

}  // namespace engine
