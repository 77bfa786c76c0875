/*
 * Turns the frame's pointer events into press, drag and click calls on UI handlers. A Down
 * raycasts the canvases and records, per pointer, which handler takes the press and which takes
 * the drag; Move and Up then work from that record, not from what lies under the finger. Past a
 * threshold the press is released and becomes a drag, which rules out a click. The remaining
 * functions find objects by name and press them from code, without pointer events.
 */
#include "engine/ui/ui_input.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/loop.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace engine::ui {
namespace {

// Remembers a handler that may be destroyed between events. The life token is checked before the
// raw pointer is used, and a disabled or inactive handler also comes back as null, so get() has to
// be called anew each time.
struct Handle {
  PointerHandler* handler = nullptr;
  std::weak_ptr<LifeToken> token;
  PointerHandler* get() const {
    auto t = token.lock();
    return t && t->alive && handler && handler->isActiveAndEnabled() ? handler : nullptr;
  }
};

// Press and drag targets are separate because they are often different objects: a button inside a
// ScrollView takes the press while the view takes the drag.
struct Press {
  Handle press, drag;
  GameObject* hit = nullptr;
  std::weak_ptr<LifeToken> hitToken;
  PointerEventData data;
};

struct UiState {
  bool installed = false;
  Loop::HookId hook = 0;
  EventHandle sceneHandle = 0;
  // Keyed by pointer id, so several fingers can press and drag independently.
  std::map<int, Press> presses;
};

UiState& S() {
  static UiState s;
  return s;
}

// Walks up from the hit object and returns the nearest active handler of the wanted kind, so a hit
// on a label reaches the button around it.
Handle Find(GameObject* hit, bool drag) {
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
    std::vector<PointerHandler*> hs;
    t->gameObject()->GetComponents(hs);
    for (PointerHandler* h : hs)
      if (h->isActiveAndEnabled() && (drag ? h->HandlesDrag() : h->HandlesPress())) return {h, h->lifeToken()};
  }
  return {};
}

bool IsUnder(GameObject* g, PointerHandler* h) {
  for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
    if (t == h->transform()) return true;
  return false;
}

void Down(const PointerEvent& e) {
  GameObject* hit = Canvas::RaycastAll(e.position);
  // Without a record, this pointer's later Move and Up events are ignored here.
  if (!hit) return;
  EventSystem::ClaimPress(e.pointerId);
  Press p;
  p.hit = hit;
  p.hitToken = hit->lifeToken();
  p.press = Find(hit, false);
  p.drag = Find(hit, true);
  p.data.pointerId = e.pointerId;
  p.data.position = p.data.pressPosition = e.position;
  p.data.pressHit = hit;
  // Recorded before the callback, so a handler that calls Reset really drops this press.
  S().presses[e.pointerId] = p;
  if (PointerHandler* h = p.press.get()) h->OnPointerDown(p.data);
}

void Move(const PointerEvent& e) {
  auto it = S().presses.find(e.pointerId);
  if (it == S().presses.end()) return;
  Press& p = it->second;
  EventSystem::ClaimPress(e.pointerId);
  p.data.delta = e.position - p.data.position;
  p.data.position = e.position;
  if (!p.data.dragging) {
    PointerHandler* d = p.drag.get();
    // Measured from the press position, not the last event, so a slow drag still adds up to the
    // threshold.
    if (!d || (e.position - p.data.pressPosition).Magnitude() < UiInput::kDragThreshold) return;
    // A handler that declines this direction passes the drag up to the next one that takes it.
    const Vector2 moved = e.position - p.data.pressPosition;
    // For example, a vertical view declines a move of (12, 5), and a horizontal view around it
    // gets the offer next. The accepted handler stays in p.drag for the rest of the drag.
    while (d && !d->AcceptsDrag(moved)) {
      Transform* above = d->transform()->parent();
      p.drag = above ? Find(above->gameObject(), true) : Handle{};
      d = p.drag.get();
    }
    // Nobody took this direction. The press stays alive and can still become a click, but p.drag
    // is now empty, so this pointer will not start a drag any more.
    if (!d) return;
    p.data.dragging = true;
    // The press turns into a drag: the pressed element lets go and will not be clicked.
    if (PointerHandler* h = p.press.get()) h->OnPointerUp(p.data);
    p.press = {};
    d->OnBeginDrag(p.data);
    return;
  }
  if (PointerHandler* d = p.drag.get()) d->OnDrag(p.data);
}

void Up(const PointerEvent& e) {
  auto it = S().presses.find(e.pointerId);
  if (it == S().presses.end()) return;
  // Copied and erased before any callback, because a handler may load a scene or call Reset, which
  // clears the map.
  Press p = it->second;
  S().presses.erase(it);
  EventSystem::ClaimPress(e.pointerId);
  p.data.delta = e.position - p.data.position;
  p.data.position = e.position;
  if (p.data.dragging) {
    if (PointerHandler* d = p.drag.get()) d->OnEndDrag(p.data);
    return;
  }
  PointerHandler* h = p.press.get();
  if (!h) return;
  // This callback may disable or destroy the element, which is why the handle is asked again
  // before the click.
  h->OnPointerUp(p.data);
  // A click needs the release over the element that was pressed (or one of its children).
  if (p.press.get() && IsUnder(Canvas::RaycastAll(e.position), h)) h->OnPointerClick(p.data);
}

}  // namespace

// May be called repeatedly: the raycaster is set each time, while the hook and the scene
// subscription are added only once.
void UiInput::Install() {
  UiState& s = S();
  Input::Install();
  EventSystem::SetRaycaster([](Vector2 screen) { return Canvas::RaycastAll(screen); });
  if (s.installed) return;
  s.installed = true;
  s.hook = Loop::AddHook(FramePhase::BeginFrame, Input::kUiOrder, [] { ProcessFrame(); });
  // A press in progress belongs to the scene it began in.
  s.sceneHandle = SceneManager::sceneLoaded().Subscribe([](const std::string&) { Reset(); });
}

void UiInput::Uninstall() {
  UiState& s = S();
  if (!s.installed) return;
  Loop::RemoveHook(s.hook);
  SceneManager::sceneLoaded().Unsubscribe(s.sceneHandle);
  s.installed = false;
  EventSystem::SetRaycaster({});
  s.presses.clear();
}

// Handlers are not called for the dropped presses; those pointers are ignored until their next
// Down.
void UiInput::Reset() { S().presses.clear(); }

void UiInput::ProcessFrame() {
  // Copy: a click may load a scene, inject input or reset us.
  std::vector<PointerEvent> events = Input::pointerEvents();
  if (events.empty()) return;
  // Raycasts depend on the rectangles, so the layout has to be current before the first event is
  // handled.
  Canvas::LayoutAll();
  for (const PointerEvent& e : events) {
    switch (e.type) {
      case PointerEvent::Type::Down: Down(e); break;
      case PointerEvent::Type::Move: Move(e); break;
      case PointerEvent::Type::Up: Up(e); break;
    }
  }
}

// Prefers the first active match with a RectTransform, and falls back to the first active match of
// any kind.
GameObject* UiInput::FindByName(const std::string& name) {
  GameObject* any = nullptr;
  for (GameObject* g : World::Instance().AllObjects()) {
    if (g->name() != name || !g->activeInHierarchy() || g->destroyPending()) continue;
    if (g->GetComponent<RectTransform>()) return g;
    if (!any) any = g;
  }
  return any;
}

bool UiInput::PressByName(const std::string& name, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  GameObject* g = FindByName(name);
  if (!g) return fail("no active object named '" + name + "'");
  // Several objects may have that name (every popup has a "btn_close", every cell of a list its claim button):
  // of those that take a press, the one a finger would reach at its centre, else the first.
  std::vector<GameObject*> pressable;
  for (GameObject* o : World::Instance().AllObjects()) {
    if (o->name() != name || !o->activeInHierarchy() || o->destroyPending()) continue;
    const Selectable* sel = o->GetComponent<Button>();
    if (!sel) sel = o->GetComponent<Toggle>();
    if (sel && sel->isActiveAndEnabled() && sel->IsInteractable()) pressable.push_back(o);
  }
  // If nothing is pressable, g stays the object found by name, so the checks below can report why
  // the press failed.
  if (!pressable.empty()) g = pressable.front();
  if (pressable.size() > 1) {
    Canvas::LayoutAll();
    // The raycast may hit a child such as a label, so the test climbs from the hit towards the
    // root. Corners 0 and 2 are opposite, so their midpoint is the centre even when the rectangle
    // is rotated.
    auto onTop = [](GameObject* o) {
      auto* rt = o->GetComponent<RectTransform>();
      if (!rt) return false;
      Vector2 c[4];
      rt->GetWorldCorners(c);
      for (GameObject* hit = Canvas::RaycastAll((c[0] + c[2]) * 0.5f); hit;
           hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr)
        if (hit == o) return true;
      return false;
    };
    if (auto it = std::find_if(pressable.begin(), pressable.end(), onTop); it != pressable.end()) g = *it;
  }
  // Button is tried before Toggle, the same order as in the search above.
  if (auto* b = g->GetComponent<Button>()) {
    if (!b->Press()) return fail("button '" + name + "' is not interactable");
    return true;
  }
  if (auto* t = g->GetComponent<Toggle>()) {
    if (!t->Press()) return fail("toggle '" + name + "' is not interactable");
    return true;
  }
  return fail("'" + name + "' is neither a button nor a toggle");
}

std::vector<std::string> UiInput::PressableNames() {
  std::vector<std::string> names;
  for (GameObject* g : World::Instance().AllObjects()) {
    if (!g->activeInHierarchy() || g->destroyPending()) continue;
    const Selectable* s = g->GetComponent<Button>();
    if (!s) s = g->GetComponent<Toggle>();
    if (!s || !s->interactable() || !s->isActiveAndEnabled()) continue;
    // Objects sharing a name are listed once, at the place of the first.
    if (std::find(names.begin(), names.end(), g->name()) == names.end()) names.push_back(g->name());
  }
  return names;
}

bool UiInput::ScreenCenterOf(const std::string& name, Vector2& out) {
  GameObject* g = FindByName(name);
  RectTransform* rt = g ? g->GetComponent<RectTransform>() : nullptr;
  if (!rt) return false;
  // Brings the corners up to date before they are read. On failure the function has already
  // returned, leaving out unchanged.
  Canvas::LayoutAll();
  Vector2 c[4];
  rt->GetWorldCorners(c);
  out = (c[0] + c[2]) * 0.5f;
  return true;
}

}  // namespace engine::ui
