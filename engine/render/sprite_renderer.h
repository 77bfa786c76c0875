#pragma once
// SpriteRenderer: draws a sprite at the object's pose, simple or nine-sliced, tinted, flipped, with a material.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode {
  Simple,  ///< the sprite at its own size (pixels / pixelsPerUnit)
  Sliced,  ///< nine-sliced to `size`: corners keep their size, edges and centre stretch
};

class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  /// Tint multiplied with the texture (alpha included).
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Size for Sliced drawing, world units (before the object's scale).
  Vector2 size{1, 1};
  /// Optional material (shared); null draws the plain sprite.
  std::shared_ptr<Material> material;

  const Sprite& sprite() const { return m_sprite; }
  /// Sets the sprite; in Simple mode `size` follows the sprite's own size.
  void SetSprite(const Sprite& sprite);
  /// Sprite by name from the SpriteLibrary (the whole texture when only a texture has that name).
  void SetSprite(const std::string& name);
  /// The whole of a cached texture; ppu <= 0 keeps the texture's own.
  void SetTexture(const std::string& texture, float pixelsPerUnit = 0);
  bool hasSprite() const { return m_sprite.valid(); }

  /// Size drawn before the object's scale, world units.
  Vector2 drawSize() const;
  /// World-space axis-aligned bounds of the drawn quad (centre ± extents).
  void WorldBounds(Vector2& min, Vector2& max) const;

  void Draw(const DrawSpace& space) override;
  bool ScreenBounds(const DrawSpace& space, ScreenRect& out) const override;
  std::string TypeName() const override { return "SpriteRenderer"; }

 private:
  void Corners(const DrawSpace& space, Vector2 out[4]) const;
  std::string DissolvedTexture(const std::string& source, const PixelRect& rect, PixelRect& outRect);
  Sprite m_sprite;
  uint64_t m_id;
  // Dissolve cache: the burnt picture is rebuilt only when its inputs change.
  std::string m_dissolveName;
  std::string m_dissolveSource;
  uint64_t m_dissolveSourceVersion = 0;
  uint64_t m_dissolveMaterialVersion = 0;
  Material* m_dissolveMaterial = nullptr;
  PixelRect m_dissolveRect;
};

}  // namespace engine
