#pragma once
// PointerHandler: base of UI components that react to presses, clicks and drags. The UI sends each pointer event to
// the first handler found on the hit object or its parents.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;
  /// Logical screen pixels, origin bottom-left.
  Vector2 position;
  /// Where the press began.
  Vector2 pressPosition;
  /// Movement since the last event, pixels.
  Vector2 delta;
  /// The object the raycast hit when the press began.
  GameObject* pressHit = nullptr;
  /// The handler took part in a drag during this press.
  bool dragging = false;
};

class PointerHandler : public Component {
 public:
  /// This handler takes presses and clicks (buttons, toggles).
  virtual bool HandlesPress() const { return true; }
  /// This handler takes drags (scroll views).
  virtual bool HandlesDrag() const { return false; }
  /// Takes a drag that starts moving by `delta` (screen units); false hands it to the next drag handler above
  /// (a vertical list inside a horizontal pager lets sideways drags go to the pager).
  virtual bool AcceptsDrag(Vector2 /*delta*/) const { return true; }

  virtual void OnPointerDown(const PointerEventData& /*e*/) {}
  virtual void OnPointerUp(const PointerEventData& /*e*/) {}
  /// Released over the element it was pressed on, without a drag in between.
  virtual void OnPointerClick(const PointerEventData& /*e*/) {}
  virtual void OnBeginDrag(const PointerEventData& /*e*/) {}
  virtual void OnDrag(const PointerEventData& /*e*/) {}
  virtual void OnEndDrag(const PointerEventData& /*e*/) {}
  std::string TypeName() const override { return "PointerHandler"; }
};

}  // namespace engine::ui
