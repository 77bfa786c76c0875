#pragma once
// Singleton<T>: base of the long-lived managers — the registered object, or the first one found in the scene.

#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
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
  /// The same lookup without the log line, for callers that work without the manager. Unlike the puzzle's
  /// get_Instance lookups, an inactive manager is not found.
  static T* InstanceIfAny() { return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kActiveOnly); }

  void Awake() override { engine::SceneInstance::Register(s_instance, static_cast<T*>(this)); }
  void OnDestroy() override { engine::SceneInstance::Unregister(s_instance, static_cast<T*>(this)); }

 protected:
  static inline T* s_instance = nullptr;
};

}  // namespace game
