#pragma once
// Sprite: a region of a named texture with its pivot, pixels-per-unit and nine-slice border.

#include <string>

#include "engine/core/math.h"

namespace engine {

/// A rectangle of texture pixels; origin at the texture's top-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

/// Nine-slice border widths in texture pixels.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  /// The border scaled down by one factor on all four sides so that left + right fits `width` and bottom + top
  /// fits `height` (the border's units); unchanged when it already fits. One factor keeps round corners round.
  SpriteBorder FittedTo(float width, float height) const;
};

struct Sprite {
  /// Name of the texture in the TextureCache.
  std::string texture;
  /// Region of the texture, pixels.
  PixelRect rect;
  /// Pivot as a fraction of the region (0,0 bottom-left .. 1,1 top-right).
  Vector2 pivot{0.5f, 0.5f};
  /// Texture pixels per world unit.
  float pixelsPerUnit = 100.0f;
  /// Nine-slice border, pixels.
  SpriteBorder border;

  bool valid() const { return !texture.empty() && rect.width > 0 && rect.height > 0; }
  /// Size of the region in world units.
  Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  bool operator==(const Sprite&) const = default;

  /// The whole of a registered texture (invalid when the texture is unknown); ppu <= 0 keeps the texture's own.
  static Sprite FromTexture(const std::string& texture, float pixelsPerUnit = 0, Vector2 pivot = {0.5f, 0.5f});
};

}  // namespace engine
