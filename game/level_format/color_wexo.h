#pragma once
// ColorWexo: a colour as written in level and challenge files (components 0 to 1).

#include "engine/core/math.h"

namespace game {

struct ColorWexo {
  /// Red, 0..1.
  float r = 0;
  /// Green, 0..1.
  float g = 0;
  /// Blue, 0..1.
  float b = 0;
  /// Opacity, 0..1.
  float a = 0;

  engine::Color ToColor() const { return {r, g, b, a}; }
  static ColorWexo From(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
  bool operator==(const ColorWexo&) const = default;

  template <class V>
  void Fields(V& v) {
    v("r", r);
    v("g", g);
    v("b", b);
    v("a", a);
  }
};

}  // namespace game
