/*
 * Ties a visible element to the RectTransform on its object: that rectangle decides which screen
 * points hit it and where its bounds lie.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

bool Graphic::Raycast(Vector2 screen) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

Color Graphic::DrawColor(const DrawSpace& space) const {
  Color c = color * stateTint;
  // Group fade multiplies alpha alone: 0.5 under a 0.5 group draws at 0.25.
  c.a *= space.alpha;
  return c;
}

bool Graphic::ScreenBounds(const DrawSpace& /*space*/, ScreenRect& out) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  Vector2 c[4];
  rt->GetWorldCorners(c);
  out = ScreenRect::Around(c, 4);
  return true;
}

}  // namespace engine::ui
