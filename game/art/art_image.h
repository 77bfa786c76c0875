#pragma once
// ArtImage: one generated picture with what the renderer needs to place it (world size, pivot, nine-slice).

#include "engine/raster/image.h"

namespace game {

struct ArtImage {
  /// Nine-slice borders in pixels of `image` (all 0: not meant for nine-slicing).
  struct Border {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Border&) const = default;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
  };

  /// The picture, RGBA8 straight alpha.
  engine::Image image;
  /// Pixels per world unit at scale 1 (world size = pixels / pixelsPerUnit).
  float pixelsPerUnit = 160.0f;
  /// Pivot in pixels from the top-left corner (the point placed at the object's position).
  float pivotX = 0.0f;
  /// Pivot in pixels from the top-left corner, downwards.
  float pivotY = 0.0f;
  /// Nine-slice borders, for stretchable panels and buttons.
  Border nineSlice;

  float WorldWidth() const { return pixelsPerUnit > 0 ? image.Width() / pixelsPerUnit : 0.0f; }
  float WorldHeight() const { return pixelsPerUnit > 0 ? image.Height() / pixelsPerUnit : 0.0f; }
};

}  // namespace game
