#pragma once
// WoodArt: paints a board from its outline — tinted wood grain, rounded corners, a bevel lit from the upper
// left, a dark anti-aliased edge — and its soft drop shadow as a separate picture.

#include <cstdint>
#include <string_view>

#include "engine/raster/rgba.h"
#include "game/art/board_art.h"
#include "game/art/board_outline.h"

namespace game {

class WoodArt {
 public:
  struct Style {
    /// Picture resolution, pixels per board-local unit.
    float pixelsPerUnit = 160.0f;
    /// Radius that convex and concave corners are rounded to, units.
    float cornerRadius = 0.05f;
    /// Width of the lit/shaded bevel along the edge, units.
    float bevelWidth = 0.075f;
    /// Width of the dark line right at the edge, pixels.
    float edgeLine = 2.0f;
    /// Grain contrast (0: plain paint, 1: normal).
    float grain = 1.0f;
    /// Shadow offset to the right, units.
    float shadowDx = 0.035f;
    /// Shadow offset downwards, units.
    float shadowDy = 0.06f;
    /// Shadow softness (blur sigma), units.
    float shadowBlur = 0.035f;
    /// Shadow opacity.
    float shadowAlpha = 0.38f;
    /// Longest side allowed, pixels; larger boards are drawn at a lower resolution.
    int maxSide = 2048;
  };

  /// Where a board's pictures lie without painting them: the BoardArt fields but `wood` and `shadow`, and their
  /// sizes (all 0 for an outline that paints nothing).
  struct Layout {
    BoardArt art;
    int woodWidth = 0, woodHeight = 0, shadowWidth = 0, shadowHeight = 0;
  };
  static Layout LayoutOf(const BoardOutline& outline, const Style& style);

  /// The board for an outline in a tint; same outline, tint and seed give identical pixels.
  static BoardArt Render(const BoardOutline& outline, const engine::Rgba& tint, uint32_t seed);
  static BoardArt Render(const BoardOutline& outline, const engine::Rgba& tint, uint32_t seed, const Style& style);
  /// The board in the tint of its kind (BoardPalette).
  static BoardArt RenderKind(std::string_view kind, const BoardOutline& outline, uint32_t seed);
  static BoardArt RenderKind(std::string_view kind, const BoardOutline& outline, uint32_t seed, const Style& style);
};

}  // namespace game
