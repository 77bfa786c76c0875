#pragma once
// Image: a UI picture: simple, nine-sliced or filled (horizontal, vertical, radial) by fillAmount.

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Visible part for Filled images, 0..1.
  float fillAmount = 1.0f;
  /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
  /// Radial: 0 starts at the bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial fills run clockwise.
  bool fillClockwise = true;
  /// Keeps the sprite's aspect inside the rectangle (Simple).
  bool preserveAspect = false;
  /// Border pixels per canvas unit of the nine slices (1: a 24-pixel border is 24 canvas units; 2 halves it).
  float pixelsPerUnitMultiplier = 1.0f;

  const Sprite& sprite() const { return m_sprite; }
  void SetSprite(const Sprite& sprite) { m_sprite = sprite; }
  /// Sprite by name from the SpriteLibrary (the whole texture when only a texture has that name).
  void SetSprite(const std::string& name);
  /// Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Draw(const DrawSpace& space) override;
  std::string TypeName() const override { return "Image"; }

 private:
  void DrawSimple(const DrawSpace& space, Color tint);
  void DrawSliced(const DrawSpace& space, Color tint);
  void DrawFilled(const DrawSpace& space, Color tint);
  Sprite m_sprite;
};

}  // namespace engine::ui
