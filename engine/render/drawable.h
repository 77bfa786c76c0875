#pragma once
// Drawable: base of every component the renderer draws (sprites, particles, text, canvases).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/graphics.h"

namespace engine {

/// How a sprite reacts to the sprite masks whose range covers its sorting order.
enum class SpriteMaskInteraction {
  None,                ///< masks do not touch it
  VisibleInsideMask,   ///< only the parts inside a mask show
  VisibleOutsideMask,  ///< the parts inside a mask are cut away (see-through holes)
};

/// Maps world points to logical screen pixels for one drawing pass: through the main camera for the scene, or
/// unchanged inside a canvas (whose objects already live in screen pixels).
struct DrawSpace {
  /// True inside a canvas: world coordinates are screen pixels.
  bool screenSpace = false;
  /// Camera position (world units).
  Vector2 cameraPosition;
  /// Screen pixels per world unit.
  float pixelsPerUnit = 96.0f;
  /// Logical screen size, pixels.
  float screenWidth = 540, screenHeight = 960;
  /// Opacity multiplier from enclosing canvas groups, 0..1.
  float alpha = 1.0f;

  Vector2 ToScreen(Vector3 p) const {
    if (screenSpace) return {p.x, p.y};
    return {(p.x - cameraPosition.x) * pixelsPerUnit + screenWidth * 0.5f,
            (p.y - cameraPosition.y) * pixelsPerUnit + screenHeight * 0.5f};
  }
  /// Screen pixels per unit of the drawing space (1 inside a canvas).
  float scale() const { return screenSpace ? 1.0f : pixelsPerUnit; }
  /// The space of the main camera now (a default view of half-height 5 when there is no camera).
  static DrawSpace World();
  static DrawSpace Canvas();
};

class Drawable : public Component {
 public:
  /// Drawing order across the whole scene: higher draws later (on top); equal orders keep hierarchy order.
  int sortingOrder = 0;
  /// Reaction to sprite masks.
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  /// Draws the component in the given space with Graphics.
  virtual void Draw(const DrawSpace& space) = 0;
  /// Screen rectangle covered, if known (used to skip masks that cannot touch it).
  virtual bool ScreenBounds(const DrawSpace& /*space*/, ScreenRect& /*out*/) const { return false; }
  /// A drawable that draws its own subtree (a canvas); the scene walk does not descend into it.
  virtual bool OwnsChildren() const { return false; }
  /// Drawn after every scene drawable (screen overlays), in sortingOrder among themselves.
  virtual bool overlay() const { return false; }
  std::string TypeName() const override { return "Drawable"; }
};

}  // namespace engine
