/*
 * Handles a component's link to its object, its enabled switch and its readable type name. A
 * component counts as active only when it is enabled, not destroyed and on an object active in the
 * hierarchy.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
  return m_enabled && !m_destroyed && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  // Stored even while the object is inactive; the hooks are then left for when the object's active
  // state changes.
  m_enabled = enabled;
  if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyed) return;
  if (enabled) {
    // OnEnable is not called here; the world handles activation.
    World::Instance().Activate(this);
  } else if (m_enabledCalled) {
    // Cleared before the hook, so OnDisable runs once for each delivered OnEnable even if the hook
    // disables again.
    m_enabledCalled = false;
    OnDisable();
  }
}

std::string Component::TypeName() const {
  const char* raw = typeid(*this).name();
#if defined(__GNUG__)
  int status = 0;
  char* d = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  if (status == 0 && d) {
    std::string s(d);
    std::free(d);
    auto colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
  }
#endif
  return raw;
}

}  // namespace engine
