#pragma once
// CurvedTextLegacy: a label drawn on an arc. The text's glyphs are laid out as on a straight line and each one is
// carried round a circle of `radius` × `scaleFactor` (canvas units), turned to face out from its centre; the label
// is as wide as the part of the circle that `wrapAngle` degrees cover.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {
class Text;
}

namespace game {

class CurvedTextLegacy : public engine::Component {
 public:
  /// The text and its look (each glyph is a label of its own).
  std::string text;
  int fontSize = 72;
  bool bold = true;
  engine::Color color = engine::Color::White();
  float outlineWidth = 0;
  engine::Color outlineColor = engine::Color::Black();
  float radius = 500;
  /// Degrees of the circle the label covers.
  float wrapAngle = 60;
  float scaleFactor = 1;

  struct Placed {
    engine::Vector2 position;
    /// Rotation about the view axis, degrees.
    float angle = 0;
  };
  /// Where a point (x along the line from the label's centre, y above it) lands on the arc: the point is turned by
  /// θ = −360° × x ÷ circumference about the circle's centre, r below the label (r = radius × scaleFactor; values
  /// at or below 0 count as 0.001).
  static Placed Warp(engine::Vector2 point, float radius, float scaleFactor);
  /// 2π × radius × scaleFactor, with the same floor.
  static float Circumference(float radius, float scaleFactor);

  /// The glyph labels made for the text now.
  const std::vector<engine::ui::Text*>& glyphs() const { return m_glyphs; }

  void LateUpdate() override;
  std::string TypeName() const override { return "CurvedTextLegacy"; }

 private:
  void Rebuild();
  std::vector<engine::ui::Text*> m_glyphs;
  std::string m_built;
  float m_builtRadius = 0, m_builtScale = 0;
  int m_builtSize = 0;
};

}  // namespace game
