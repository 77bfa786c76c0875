#pragma once
// Touch: one finger (or the mouse acting as the primary finger) during a frame.

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  /// Stable id while the finger is down (0 is the mouse / first injected pointer).
  int fingerId = 0;
  /// Logical screen pixels, origin bottom-left.
  Vector2 position;
  /// Movement since the previous frame, pixels.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// What happened to a pointer during the frame, in the order it happened.
struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type = Type::Down;
  int pointerId = 0;
  /// Logical screen pixels, origin bottom-left.
  Vector2 position;
};

}  // namespace engine
