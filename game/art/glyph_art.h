#pragma once
// GlyphArt: a few stroke letters and signs ("A", "D", "X", "+", digits) for labels painted into art, so
// badges need no font at start-up.

#include <string_view>

#include "engine/raster/mask.h"
#include "engine/raster/point_f.h"

namespace game {

class GlyphArt {
 public:
  /// Strokes `text` centred on `centre`, glyphs `height` pixels tall with stroke half-width `halfStroke`.
  /// Characters without a glyph advance like a space.
  static void Text(engine::Mask& mask, std::string_view text, engine::PointF centre, float height, float halfStroke);
  /// Width of `text` at `height`, pixels.
  static float TextWidth(std::string_view text, float height);
};

}  // namespace game
