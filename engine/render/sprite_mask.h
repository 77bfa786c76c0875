#pragma once
// SpriteMask: a shape that cuts (or keeps) the pixels of sprites whose sorting order lies in its range.
//
// How it works: a sprite with a mask interaction that a mask overlaps is drawn alone into an offscreen layer
// (pixels replaced, not blended, so straight alpha survives), the mask shapes are written into that layer as fully
// transparent pixels (outside-mask) or everything but the shape is (inside-mask), and the layer is blended onto
// the frame. The shape is the mask sprite's alpha above `alphaCutoff`, sampled on a grid of at most 64×64 cells,
// or a circle when the mask has no sprite. Edges are hard, as with alpha-cutoff masks; board holes hide theirs
// under the rim sprite.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteMask : public Component {
 public:
  /// Alpha at or above which the sprite's pixels belong to the shape, 0..1.
  float alphaCutoff = 0.2f;
  /// Radius of the circle used when no sprite is set, world units (before the object's scale).
  float circleRadius = 0.5f;
  /// With a custom range the mask affects orders in (backSortingOrder, frontSortingOrder]; else every order.
  bool isCustomRangeActive = false;
  int frontSortingOrder = 0;
  int backSortingOrder = 0;

  const Sprite& sprite() const { return m_sprite; }
  void SetSprite(const Sprite& sprite);
  void SetSprite(const std::string& name);

  bool Affects(int sortingOrder) const {
    return !isCustomRangeActive || (sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder);
  }
  /// The shape as screen triangles (positions, indices in threes).
  void ShapeTriangles(const DrawSpace& space, std::vector<Vector2>& positions, std::vector<int>& indices) const;
  /// Everything inside `box` but outside the shape, as screen triangles (strips may overlap).
  void ShapeComplementTriangles(const DrawSpace& space, const ScreenRect& box, std::vector<Vector2>& positions,
                                std::vector<int>& indices) const;
  /// Screen rectangle around the shape.
  ScreenRect ScreenBounds(const DrawSpace& space) const;
  /// True when a world point lies inside the shape (tests, hit checks).
  bool ContainsWorldPoint(Vector2 world) const;

  /// Enabled masks in the order they were enabled.
  static const std::vector<SpriteMask*>& enabledMasks();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SpriteMask"; }

 private:
  void RebuildCells() const;
  void LocalQuad(Vector2& min, Vector2& max) const;
  Sprite m_sprite;
  // Opaque runs of the grid: (x0, x1, y) in cells, in the sprite's local space.
  mutable std::vector<int> m_runs;
  mutable int m_cellsX = 0, m_cellsY = 0;
  mutable uint64_t m_builtVersion = 0;
  mutable float m_builtCutoff = -1;
  mutable Sprite m_builtSprite;
};

}  // namespace engine
