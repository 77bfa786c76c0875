#pragma once
// ChestArt: the level chest in parts that animate on their own — the body with its glowing inside, the lid that
// swings open, and the soft light that spills out. Body and lid share one frame, so laid over each other they make
// the closed chest.

#include "engine/raster/image.h"

namespace game {

class ChestArt {
 public:
  /// The body: the front planks, bands and lock plate, with the lit inside above them (hidden by the closed lid).
  static engine::Image Body(int sizePx);
  /// The lid, drawn where it sits on the closed chest.
  static engine::Image Lid(int sizePx);
  /// A soft golden light, brightest in the middle.
  static engine::Image Glow(int sizePx);
  /// Where the lid's hinge lies in the frame (fractions from the bottom left), for the lid's pivot.
  static constexpr float kHingeX = 0.12f, kHingeY = 0.48f;
};

}  // namespace game
