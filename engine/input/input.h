#pragma once
// Input: the pointer (mouse as the primary finger, real touches when present), keys, and the injection door used by
// tests and the automation protocol. State is per frame: read it in Update.
//
// Every pointer, mouse or finger, gets a small id: the first one down takes 0 (the primary pointer, what
// GetMouseButton(0) reports), a second finger 1, and so on. Injected presses take the very same path as platform
// events, so a scripted tap and a real one are indistinguishable to the game.

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  /// Starts taking platform events each frame (idempotent). Without it injected events are still processed by
  /// PumpFrame.
  static void Install();
  static void Uninstall();
  static bool installed();
  /// Forgets all pointer state and queued events (tests).
  static void Reset();

  /// Button 0 is the primary pointer (left mouse button or first finger); 1 right, 2 middle.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Primary pointer position, logical screen pixels (origin bottom-left, z 0).
  static Vector3 mousePosition();
  /// Last known position of a pointer (held, or released this frame; for 0 also the hovering mouse); false when
  /// the id is unknown.
  static bool GetPointerPosition(int pointerId, Vector2& out);

  /// Pointers down this frame (or released this frame, phase Ended), mouse included, by id.
  static int touchCount();
  /// Touch by index (0 .. touchCount-1); a default touch when out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  /// Every pointer event of this frame, in order (the UI reads these).
  static const std::vector<PointerEvent>& pointerEvents();

  /// SDL keycodes (SDLK_ESCAPE is the phone's back key).
  static bool GetKeyDown(int keycode);
  static bool GetKey(int keycode);
  static bool GetKeyUp(int keycode);

  /// Queues a press as if a finger touched the screen there; handled at the start of the frame `afterFrames`
  /// frames from the next one (0: the next frame).
  static void InjectPointerDown(Vector2 screen, int pointerId = 0, int afterFrames = 0);
  static void InjectPointerMove(Vector2 screen, int pointerId = 0, int afterFrames = 0);
  static void InjectPointerUp(Vector2 screen, int pointerId = 0, int afterFrames = 0);
  /// A tap: down at the start of the next frame (plus afterFrames), up one frame later, at the same point.
  static void InjectTap(Vector2 screen, int pointerId = 0, int afterFrames = 0);
  static void InjectKeyDown(int keycode, int afterFrames = 0);
  static void InjectKeyUp(int keycode, int afterFrames = 0);
  /// Injected events not yet applied.
  static size_t pendingInjected();

  /// Raised at the start of a frame for each pointer press that no UI element took (screen pixels, pointer id);
  /// world tap handlers listen here.
  static Event<Vector2, int>& worldPointerDown();

  /// The window is minimised or hidden (or the platform sent the app to the background): components have had
  /// OnApplicationPause(true) and the sound is held. On the wall clock PumpFrame then waits for the window to come
  /// back (or close) instead of running frames.
  static bool applicationPaused();

  /// One frame's worth of input: applies platform and injected events (window focus, minimise and restore reach
  /// components as OnApplicationFocus / OnApplicationPause; closing the window asks the loop to quit). Called by
  /// the frame loop hook.
  static void PumpFrame();
  /// After the UI has looked at the frame's presses: raises worldPointerDown for the rest.
  static void DispatchWorldPresses();

  /// Frame-loop order of the input hooks in the BeginFrame phase; the UI runs between the two.
  static constexpr int kPumpOrder = -100;
  static constexpr int kUiOrder = 0;
  static constexpr int kWorldOrder = 100;
};

}  // namespace engine
