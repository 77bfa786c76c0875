#pragma once
// IconGrid: the 100 × 100 design grid the icons are drawn on, scaled to the picture, with the shared sticker look
// and corner rounding of the icon sets.

#include <cstdint>

#include "engine/raster/distance_field.h"
#include "engine/raster/mask.h"
#include "engine/raster/point_f.h"
#include "engine/raster/rgba.h"
#include "game/art/art_style.h"

namespace game {

struct IconGrid {
  float k;
  explicit IconGrid(int size) : k(size / 100.0f) {}
  /// A grid point in pixels.
  engine::PointF operator()(float x, float y) const { return {x * k, y * k}; }
  /// A grid length in pixels.
  float operator[](float v) const { return v * k; }

  /// The icons' sticker look: gradient fill, outline, drop shadow and bevel sized to the grid.
  ArtStyle::Sticker Sticker(uint32_t top, uint32_t bottom, uint32_t outline) const {
    ArtStyle::Sticker st;
    st.top = engine::Rgba::FromHex(top);
    st.bottom = engine::Rgba::FromHex(bottom);
    st.outline = engine::Rgba::FromHex(outline);
    st.outlineWidth = (*this)[3.2f];
    st.shadowAlpha = 0.3f;
    st.shadowDy = (*this)[3.2f];
    st.shadowBlur = (*this)[2.2f];
    st.bevelWidth = (*this)[6];
    st.highlight = 0.45f;
    st.shade = 0.28f;
    st.gloss = 0.3f;
    return st;
  }

  /// Rounds every corner of a mask by `r` pixels (closing then opening on the distance field).
  static engine::Mask Rounded(const engine::Mask& m, float r) {
    using engine::DistanceField;
    const engine::Mask closed = DistanceField::FromMask(DistanceField::FromMask(m).Offset(r)).Offset(-r);
    return DistanceField::FromMask(DistanceField::FromMask(closed).Offset(-r)).Offset(r);
  }
};

}  // namespace game
