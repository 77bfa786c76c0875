#pragma once
// Singleton<T>: base of the long-lived managers — the registered object, or the first one found in the scene.

#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

/// The readable name of a type for log lines ("GameManager").
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public engine::Component {
 public:
  /// The manager: the one registered at Awake, else the first active one in the loaded scenes (cached). Logs and
  /// gives null when there is none.
  static T* Instance() {
    if (T* found = InstanceIfAny()) return found;
    engine::Log::Error("SingletoneBase<T>: Could not found GameObject of type " + SingletonTypeName(typeid(T)));
    return nullptr;
  }
  /// The same lookup without the log line, for callers that work without the manager.
  static T* InstanceIfAny() {
    if (s_instance == nullptr) s_instance = engine::World::Instance().FindObjectOfType<T>();
    return s_instance;
  }

  void Awake() override {
    if (s_instance == nullptr) s_instance = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (s_instance == this) s_instance = nullptr;
  }

 protected:
  static inline T* s_instance = nullptr;
};

}  // namespace game
