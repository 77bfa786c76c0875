#pragma once
// UiInput: sends the frame's pointer events to the UI (press, click, drag) before the game's Update, and tells
// the EventSystem which presses it took so they never reach the world. Also the automation door that finds a UI
// element by its object name and presses it.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UiInput {
 public:
  /// Hooks the UI into the frame loop and installs the UI raycaster (idempotent; canvases call it).
  static void Install();
  static void Uninstall();
  /// Handles this frame's pointer events (called by the hook).
  static void ProcessFrame();
  /// Forgets presses in progress (tests, scene changes).
  static void Reset();
  /// Pixels a press must travel before it becomes a drag.
  static constexpr float kDragThreshold = 10.0f;

  /// The active UI object (one with a RectTransform) of that name, first in creation order; else any active object
  /// of that name; else null.
  static GameObject* FindByName(const std::string& name);
  /// Presses the button or toggle on the named object as a tap would (onClick / flip). False with a reason when
  /// the object is missing, inactive, not a button or toggle, or not interactable.
  static bool PressByName(const std::string& name, std::string* error = nullptr);
  /// Names of the buttons and toggles a press would reach now (active and interactable), each once, in creation
  /// order: what a tester or a bot can press on the current screen.
  static std::vector<std::string> PressableNames();
  /// Centre of the named element's rectangle in screen pixels, for tapping it through the input path.
  static bool ScreenCenterOf(const std::string& name, Vector2& out);
};

}  // namespace engine::ui
