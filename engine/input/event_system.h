#pragma once
// EventSystem: answers "is this pointer over a UI element?" using the raycaster the UI toolkit installs, so world
// taps can ignore presses the UI owns.

#include <functional>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class EventSystem {
 public:
  /// Topmost UI object that takes pointer hits at a screen point, or null.
  using Raycaster = std::function<GameObject*(Vector2 screen)>;
  static void SetRaycaster(Raycaster raycaster);
  static bool hasRaycaster();
  static GameObject* RaycastAt(Vector2 screen);

  /// The primary pointer (mouse or first touch) is over a UI element.
  static bool IsPointerOverGameObject();
  /// A given pointer (finger id) is over a UI element. A press the UI took this frame counts as over UI even when
  /// the element has already moved away (a button that hides itself on click).
  static bool IsPointerOverGameObject(int pointerId);
  /// The same question by the name world code reads best.
  static bool IsPointerOverUI(int pointerId = 0) { return IsPointerOverGameObject(pointerId); }

  /// The UI reports each press it took this frame (pointer id); world presses skip those.
  static void ClaimPress(int pointerId);
  static bool PressClaimed(int pointerId);
  /// Forgets this frame's claims (the input pump calls it each frame).
  static void BeginFrame();
};

}  // namespace engine
