#pragma once
// Graphic: base of the UI's visible elements (image, text); colour, hit target and the state tint of selectables.

#include <string>

#include "engine/render/drawable.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Graphic : public Drawable {
 public:
  Color color = Color::White();
  /// Takes pointer hits (and so hides what lies behind from the world and lower UI).
  bool raycastTarget = true;
  /// Multiplier set by buttons and toggles for their pressed and disabled looks.
  Color stateTint = Color::White();

  RectTransform* rectTransform() const;
  /// Whether a screen point hits this element.
  virtual bool Raycast(Vector2 screen) const;
  /// Final colour: colour × state tint × enclosing canvas-group alpha.
  Color DrawColor(const DrawSpace& space) const;

  void Awake() override;
  bool ScreenBounds(const DrawSpace& space, ScreenRect& out) const override;
  std::string TypeName() const override { return "Graphic"; }
};

}  // namespace engine::ui
