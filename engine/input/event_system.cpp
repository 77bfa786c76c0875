/*
 * Answers pointer-over-UI queries from two sources held in one function-local static: the presses
 * claimed since the last BeginFrame, then a live raycast at the position Input reports for the
 * pointer.
 */
#include "engine/input/event_system.h"

#include <set>

#include "engine/input/input.h"

namespace engine {
namespace {
struct EventSystemState {
  EventSystem::Raycaster raycaster;
  std::set<int> claims;
};
EventSystemState& S() {
  static EventSystemState s;
  return s;
}
}  // namespace

void EventSystem::SetRaycaster(Raycaster raycaster) { S().raycaster = std::move(raycaster); }
bool EventSystem::hasRaycaster() { return static_cast<bool>(S().raycaster); }

GameObject* EventSystem::RaycastAt(Vector2 screen) {
  // Calling an empty std::function throws std::bad_function_call, so until a raycaster is set each
  // point counts as a miss.
  if (!S().raycaster) return nullptr;
  return S().raycaster(screen);
}

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(0); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  if (PressClaimed(pointerId)) return true;
  Vector2 p;
  if (!Input::GetPointerPosition(pointerId, p)) return false;
  return RaycastAt(p) != nullptr;
}

void EventSystem::ClaimPress(int pointerId) { S().claims.insert(pointerId); }
bool EventSystem::PressClaimed(int pointerId) { return S().claims.count(pointerId) != 0; }
void EventSystem::BeginFrame() { S().claims.clear(); }

}  // namespace engine
