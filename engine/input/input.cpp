/*
 * Turns SDL events and queued injected input into pointer, button and key state that holds for one
 * frame. PumpFrame retires the last frame's edges, drains SDL, applies the queue entries that are
 * due and then rebuilds the touch list, in that order. Pointer input from both sources goes
 * through PointerDown, PointerMove and PointerUp, which keep the pointer map and the ordered event
 * list in step. DispatchWorldPresses reads that event list, so it has to run after the pump and
 * after the UI has claimed its presses. All of it shares one static InputState.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/audio/audio.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/input/event_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace engine {
namespace {

struct PointerState {
  Vector2 position;
  Vector2 framePosition;  // where it was at the start of the frame
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
};

enum class Kind { Down, Move, Up, KeyDown, KeyUp };

struct Queued {
  // Number of the pump that applies this entry, on the same scale as InputState::pumps.
  int64_t due = 0;
  Kind kind = Kind::Down;
  Vector2 position;
  int id = 0;
  int key = 0;
};

struct InputState {
  bool installed = false;
  Loop::HookId pumpHook = 0, worldHook = 0;
  int64_t pumps = 0;
  std::map<int, PointerState> pointers;  // by pointer id; ordered so touches() is stable
  std::map<SDL_FingerID, int> fingers;   // platform finger → pointer id
  int mouseId = -1;                      // pointer id of the held left button, -1 when up
  Vector2 hover;                         // mouse position without a press
  bool hoverKnown = false;               // the mouse has been seen in the window
  bool buttons[3] = {}, buttonsDown[3] = {}, buttonsUp[3] = {};
  std::set<int> keys, keysDown, keysUp;
  std::vector<Queued> queue;
  std::vector<PointerEvent> events;
  std::vector<Touch> touches;
  bool paused = false;
  Event<Vector2, int> worldDown;
};

// How long one wait for a platform event lasts while the game is in the background, milliseconds.
constexpr int kPausedWaitMs = 250;

InputState& S() {
  static InputState s;
  return s;
}

// Lowest id not in the map. A released pointer stays in the map until the next pump, so its id is
// not handed out again in the same frame: with 0 just released and 1 held, a new finger gets 2.
int FreeId() {
  int id = 0;
  while (S().pointers.count(id)) ++id;
  return id;
}

void PointerDown(int id, Vector2 p) {
  auto& ptrs = S().pointers;
  auto it = ptrs.find(id);
  if (it != ptrs.end() && it->second.held) {
    // A second press of a held pointer: the platform lost an up; treat it as a move.
    it->second.position = p;
    S().events.push_back({PointerEvent::Type::Move, id, p});
    return;
  }
  PointerState& st = ptrs[id];
  // The lookup was made before the insertion, and inserting into a std::map keeps end() valid, so
  // this still recognises a new pointer. An id pressed again in the frame of its release keeps its
  // old framePosition, and its delta then covers the whole frame.
  if (it == ptrs.end()) st.framePosition = p;
  st.position = p;
  st.held = true;
  st.down = true;
  S().events.push_back({PointerEvent::Type::Down, id, p});
}

void PointerMove(int id, Vector2 p) {
  auto it = S().pointers.find(id);
  // Moves count only while the pointer is pressed; a mouse without a press is tracked in
  // InputState::hover instead.
  if (it == S().pointers.end() || !it->second.held) return;
  if (it->second.position == p) return;
  it->second.position = p;
  S().events.push_back({PointerEvent::Type::Move, id, p});
}

// Keeps the entry in the map with held cleared, so the release position and the Ended touch can be
// read for the rest of the frame; the next PumpFrame erases it. The down flag is left alone, so a
// press and release within one frame report both edges.
void PointerUp(int id, Vector2 p) {
  auto it = S().pointers.find(id);
  if (it == S().pointers.end() || !it->second.held) return;
  it->second.position = p;
  it->second.held = false;
  it->second.up = true;
  S().events.push_back({PointerEvent::Type::Up, id, p});
}

int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// SDL gives finger positions as fractions of the window, while mouse events carry window
// coordinates. Scaling by the window size lets both use the same conversion: 0.5 across a window
// 800 wide becomes 400.
Vector2 FingerToScreen(float nx, float ny) {
  int w = 0, h = 0;
  Window::Size(w, h);
  if (w <= 0 || h <= 0) return Renderer::WindowToScreen(nx, ny);
  return Renderer::WindowToScreen(nx * static_cast<float>(w), ny * static_cast<float>(h));
}

void SetPaused(bool paused) {
  // Several window events can announce the same change, such as minimised and then hidden; only
  // the first one reaches the components and the audio.
  if (S().paused == paused) return;
  // Stored before the callbacks, so code run by ApplicationPause already sees the new value in
  // applicationPaused().
  S().paused = paused;
  // Silence first on the way out, sound last on the way back: nothing plays while the game is away.
  if (paused) Audio::SetPaused(true);
  Loop::ApplicationPause(paused);
  if (!paused) Audio::SetPaused(false);
}

bool WindowEventPauses(Uint8 event) {
  return event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_HIDDEN;
}

// Any sign that the player can see the window again ends a pause; window managers differ in which they send.
bool WindowEventResumes(Uint8 event) {
  return event == SDL_WINDOWEVENT_RESTORED || event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_MAXIMIZED ||
         event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_FOCUS_GAINED;
}

void HandlePlatformEvent(const SDL_Event& e) {
  InputState& s = S();
  switch (e.type) {
    case SDL_QUIT:
      Loop::Quit();
      break;
    case SDL_WINDOWEVENT:
      // A focus gain can itself be what ends a pause, so the resume goes out before the focus
      // callback.
      if (WindowEventResumes(e.window.event)) SetPaused(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Loop::ApplicationFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Loop::ApplicationFocus(false);
      if (WindowEventPauses(e.window.event)) SetPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
        Renderer::Invalidate();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    case SDL_MOUSEMOTION: {
      // SDL can synthesise mouse events from touches. The finger events already cover those, and
      // without this check one touch would press two pointers.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vector2 p = Renderer::WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      s.hover = p;
      s.hoverKnown = true;
      if (s.mouseId >= 0) PointerMove(s.mouseId, p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = ButtonIndex(e.button.button);
      if (b < 0) break;
      Vector2 p = Renderer::WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      s.hover = p;
      s.hoverKnown = true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (b != 0) {
        // Edges are set only when the state really changes, so a repeated down or a stray up
        // reports nothing. These two buttons never become pointers and produce no PointerEvent.
        if (down && !s.buttons[b]) s.buttonsDown[b] = true;
        if (!down && s.buttons[b]) s.buttonsUp[b] = true;
        s.buttons[b] = down;
        break;
      }
      // The left button takes the lowest free id like a finger does, so it becomes pointer 1 if a
      // finger already holds 0. The id is remembered because the later moves and the release must
      // reach the same pointer.
      if (down && s.mouseId < 0) {
        s.mouseId = FreeId();
        PointerDown(s.mouseId, p);
      } else if (!down && s.mouseId >= 0) {
        PointerUp(s.mouseId, p);
        s.mouseId = -1;
      }
      break;
    }
    case SDL_FINGERDOWN: {
      if (s.fingers.count(e.tfinger.fingerId)) break;
      int id = FreeId();
      s.fingers[e.tfinger.fingerId] = id;
      PointerDown(id, FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = s.fingers.find(e.tfinger.fingerId);
      if (it != s.fingers.end()) PointerMove(it->second, FingerToScreen(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      auto it = s.fingers.find(e.tfinger.fingerId);
      if (it == s.fingers.end()) break;
      PointerUp(it->second, FingerToScreen(e.tfinger.x, e.tfinger.y));
      // Only the platform mapping goes away here; the pointer entry itself lives until the next
      // pump.
      s.fingers.erase(it);
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      // The edge is tested before the key joins the held set; the other way round it would never
      // be recorded.
      if (!s.keys.count(e.key.keysym.sym)) s.keysDown.insert(e.key.keysym.sym);
      s.keys.insert(e.key.keysym.sym);
      break;
    case SDL_KEYUP:
      // erase returns how many keys it removed, so an up for a key that was not held gives no
      // edge.
      if (s.keys.erase(e.key.keysym.sym)) s.keysUp.insert(e.key.keysym.sym);
      break;
    default:
      break;
  }
}

// Between pumps, `pumps` is the number the next PumpFrame will take. With pumps at 7 and
// afterFrames 1 the entry is due at 8: pump 7 keeps it and pump 8 applies it. Negative delays
// count as 0.
void Enqueue(Kind kind, Vector2 p, int id, int key, int afterFrames) {
  S().queue.push_back({S().pumps + std::max(0, afterFrames), kind, p, id, key});
}

}  // namespace

void Input::Install() {
  InputState& s = S();
  if (s.installed) return;
  s.installed = true;
  s.pumpHook = Loop::AddHook(FramePhase::BeginFrame, kPumpOrder, [] { PumpFrame(); });
  s.worldHook = Loop::AddHook(FramePhase::BeginFrame, kWorldOrder, [] { DispatchWorldPresses(); });
}

// Removes the hooks but keeps all input state and the queue. A PumpFrame called by hand afterwards
// skips SDL and still applies injected events.
void Input::Uninstall() {
  InputState& s = S();
  if (!s.installed) return;
  Loop::RemoveHook(s.pumpHook);
  Loop::RemoveHook(s.worldHook);
  s.installed = false;
}

bool Input::installed() { return S().installed; }

// The hooks, the pump count and the worldPointerDown listeners survive a reset.
void Input::Reset() {
  InputState& s = S();
  s.pointers.clear();
  s.fingers.clear();
  s.mouseId = -1;
  s.hover = {};
  s.hoverKnown = false;
  for (int i = 0; i < 3; ++i) s.buttons[i] = s.buttonsDown[i] = s.buttonsUp[i] = false;
  s.keys.clear();
  s.keysDown.clear();
  s.keysUp.clear();
  s.queue.clear();
  s.events.clear();
  s.touches.clear();
  // Clears the flag directly rather than through SetPaused, so the audio resumes but
  // Loop::ApplicationPause is not called.
  if (s.paused) {
    s.paused = false;
    Audio::SetPaused(false);
  }
  EventSystem::BeginFrame();
}

bool Input::applicationPaused() { return S().paused; }

void Input::PumpFrame() {
  InputState& s = S();
  // Advanced at once, so input injected later in this frame, for example by a world press handler,
  // is due in the next pump and not in this one.
  int64_t index = s.pumps++;
  // Pointers released last frame are gone; the others start the frame where they are.
  for (auto it = s.pointers.begin(); it != s.pointers.end();) {
    if (!it->second.held) {
      it = s.pointers.erase(it);
      continue;
    }
    it->second.down = it->second.up = false;
    it->second.framePosition = it->second.position;
    ++it;
  }
  for (int i = 0; i < 3; ++i) s.buttonsDown[i] = s.buttonsUp[i] = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.events.clear();
  // Claims are kept by pointer id, and ids are reused. They must go before new presses arrive, or
  // last frame's claim on pointer 0 would hide this frame's press of 0.
  EventSystem::BeginFrame();

  // SDL is polled only while its event subsystem is running; the injected queue below works
  // without it.
  if (s.installed && SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandlePlatformEvent(e);
    // In the background on the wall clock, sleep on the event queue until the window is back or closed: no
    // frames, no busy loop. On the virtual clock a caller drives the frames and must not be held up.
    while (s.paused && !Loop::quitRequested() && Time::clockMode() == ClockMode::Wall) {
      // Returns 0 on a timeout, so the loop conditions are checked again at least every
      // kPausedWaitMs even when no event comes.
      if (SDL_WaitEventTimeout(&e, kPausedWaitMs)) {
        HandlePlatformEvent(e);
        while (SDL_PollEvent(&e)) HandlePlatformEvent(e);
      }
    }
  }

  std::vector<Queued> later;
  // Entries not yet due are carried over in their order, so events due in the same pump apply in
  // the order they were queued. Nothing called in this loop may append to the queue: that could
  // invalidate the iteration, and the swap below would drop the entry.
  for (const Queued& q : s.queue) {
    if (q.due > index) {
      later.push_back(q);
      continue;
    }
    switch (q.kind) {
      // Injected ids are used as given, without FreeId. An injected down on an id that is already
      // held therefore acts as a move.
      case Kind::Down: PointerDown(q.id, q.position); break;
      case Kind::Move: PointerMove(q.id, q.position); break;
      case Kind::Up: PointerUp(q.id, q.position); break;
      case Kind::KeyDown:
        if (!s.keys.count(q.key)) s.keysDown.insert(q.key);
        s.keys.insert(q.key);
        break;
      case Kind::KeyUp:
        if (s.keys.erase(q.key)) s.keysUp.insert(q.key);
        break;
    }
  }
  s.queue.swap(later);

  s.touches.clear();
  for (auto& [id, st] : s.pointers) {
    Touch t;
    t.fingerId = id;
    t.position = st.position;
    // A new pointer's framePosition is its press point, so a finger pressed at (10, 10) and moved
    // to (14, 10) in the same frame has a delta of (4, 0) and still reports Began.
    t.deltaPosition = st.position - st.framePosition;
    // The order of these tests sets the priority: a pointer pressed and released within one frame
    // shows as Ended, not Began.
    if (st.up)
      t.phase = TouchPhase::Ended;
    else if (st.down)
      t.phase = TouchPhase::Began;
    else if (t.deltaPosition.SqrMagnitude() > 0)
      t.phase = TouchPhase::Moved;
    else
      t.phase = TouchPhase::Stationary;
    s.touches.push_back(t);
  }
}

void Input::DispatchWorldPresses() {
  // Copy: a handler may inject or reset input while we walk.
  std::vector<PointerEvent> events = S().events;
  // The claim is looked up just before each raise, so one made by an earlier handler also holds
  // back later presses of that id in this frame.
  for (const PointerEvent& e : events)
    if (e.type == PointerEvent::Type::Down && !EventSystem::PressClaimed(e.pointerId))
      S().worldDown.Raise(e.position, e.pointerId);
}

bool Input::GetMouseButtonDown(int button) {
  // Button 0 is answered from pointer 0, since the buttons arrays are only ever set for 1 and 2.
  // The range check keeps other values from indexing past them.
  if (button != 0) return button > 0 && button < 3 && S().buttonsDown[button];
  auto it = S().pointers.find(0);
  return it != S().pointers.end() && it->second.down;
}

bool Input::GetMouseButton(int button) {
  if (button != 0) return button > 0 && button < 3 && S().buttons[button];
  auto it = S().pointers.find(0);
  return it != S().pointers.end() && it->second.held;
}

bool Input::GetMouseButtonUp(int button) {
  if (button != 0) return button > 0 && button < 3 && S().buttonsUp[button];
  auto it = S().pointers.find(0);
  return it != S().pointers.end() && it->second.up;
}

// Pointer 0 wins over the hovering mouse, even when it is a finger. Unlike GetPointerPosition,
// this cannot tell the caller that no position is known yet.
Vector3 Input::mousePosition() {
  auto it = S().pointers.find(0);
  Vector2 p = it != S().pointers.end() ? it->second.position : S().hover;
  return {p.x, p.y, 0};
}

bool Input::GetPointerPosition(int pointerId, Vector2& out) {
  auto it = S().pointers.find(pointerId);
  if (it == S().pointers.end()) {
    if (pointerId != 0 || !S().hoverKnown) return false;
    out = S().hover;  // the mouse hovering counts as the primary pointer's place
    return true;
  }
  out = it->second.position;
  return true;
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return Touch{};
  return S().touches[static_cast<size_t>(index)];
}

// Both references show live vectors that the next PumpFrame or Reset rewrites; copy them to keep
// the contents or to walk them while calling code that may do either.
const std::vector<Touch>& Input::touches() { return S().touches; }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().events; }

bool Input::GetKeyDown(int keycode) { return S().keysDown.count(keycode) != 0; }
bool Input::GetKey(int keycode) { return S().keys.count(keycode) != 0; }
bool Input::GetKeyUp(int keycode) { return S().keysUp.count(keycode) != 0; }

void Input::InjectPointerDown(Vector2 screen, int pointerId, int afterFrames) {
  Enqueue(Kind::Down, screen, pointerId, 0, afterFrames);
}
void Input::InjectPointerMove(Vector2 screen, int pointerId, int afterFrames) {
  Enqueue(Kind::Move, screen, pointerId, 0, afterFrames);
}
void Input::InjectPointerUp(Vector2 screen, int pointerId, int afterFrames) {
  Enqueue(Kind::Up, screen, pointerId, 0, afterFrames);
}
// The release is due one pump after the press, so the game sees a frame with the pointer held and
// Began, then one with Ended. In a single frame the touch would only show Ended.
void Input::InjectTap(Vector2 screen, int pointerId, int afterFrames) {
  InjectPointerDown(screen, pointerId, afterFrames);
  InjectPointerUp(screen, pointerId, afterFrames + 1);
}
void Input::InjectKeyDown(int keycode, int afterFrames) { Enqueue(Kind::KeyDown, {}, 0, keycode, afterFrames); }
void Input::InjectKeyUp(int keycode, int afterFrames) { Enqueue(Kind::KeyUp, {}, 0, keycode, afterFrames); }
size_t Input::pendingInjected() { return S().queue.size(); }

Event<Vector2, int>& Input::worldPointerDown() { return S().worldDown; }

}  // namespace engine
