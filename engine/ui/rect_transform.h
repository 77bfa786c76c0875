#pragma once
// RectTransform: the layout rectangle of a UI object (anchors in the parent's rectangle, pivot, anchored position,
// size delta). It drives the object's Transform: the pivot's place in the parent becomes the local position, so
// tweens on the Transform and layout on the rectangle stay in step. Units are canvas units.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Transform;
}

namespace engine::ui {

/// A rectangle in a RectTransform's own space (relative to its pivot).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
 public:
  /// Creates a UI object with a RectTransform under parent.
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);
  /// The object's RectTransform, added when missing.
  static RectTransform* Of(GameObject* object);

  Vector2 anchorMin() const { return m_anchorMin; }
  Vector2 anchorMax() const { return m_anchorMax; }
  Vector2 pivot() const { return m_pivot; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return m_sizeDelta; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  /// Sets the size along x or y keeping the anchors (for stretched anchors the delta absorbs the difference).
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Stretches to fill the parent (anchors 0..1, zero offsets).
  void StretchToParent();
  /// Convenience: anchors and pivot at the same point, then position and size.
  void Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size);

  /// The rectangle relative to the pivot (canvas units, before the object's scale).
  Rect rect() const;
  /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right (world space of the UI).
  void GetWorldCorners(Vector2 out[4]) const;
  /// Screen point (pixels) inside the rotated, scaled rectangle.
  bool ContainsScreenPoint(Vector2 screen) const;
  /// Screen point → this rectangle's local coordinates (relative to the pivot); false if degenerate.
  bool ScreenToLocal(Vector2 screen, Vector2& local) const;

  /// Writes the layout into the Transform (the canvas does this top-down each frame).
  void Apply();
  /// The parent's RectTransform, or null.
  RectTransform* parentRect() const;

  void Awake() override;
  std::string TypeName() const override { return "RectTransform"; }

 private:
  void SyncFromTransform() const;
  Vector2 ParentOffset() const;
  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  mutable Vector2 m_anchoredPosition{};
  Vector2 m_sizeDelta{100, 100};
  // The local position last written, and the parent offset it was written with: a different local position means
  // someone moved the Transform, and the anchored position follows.
  mutable Vector3 m_lastLocal{};
  mutable Vector2 m_lastOffset{};
  mutable bool m_written = false;
};

}  // namespace engine::ui
