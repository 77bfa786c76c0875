#pragma once
// SceneInstance: "the scene's one T" for a class that keeps its own cached pointer. The object registers itself in
// Awake and leaves in OnDestroy; a lookup before that (or after the registered one left) searches the loaded
// scenes once and caches what it finds. Whether that search may return an inactive object is the caller's
// explicit choice.

#include "engine/core/world.h"

namespace engine {

/// Which objects a lookup may find when nothing is registered.
enum class SceneLookup {
  kRegisteredOnly,   // no search: null until one registers
  kActiveOnly,       // the first active and enabled one
  kIncludeInactive,  // the first one, active or not (a manager switched off with its panel still counts)
};

struct SceneInstance {
  /// cache if set, else the first T in the loaded scenes as lookup allows (stored in cache); null when none.
  template <class T>
  static T* Find(T*& cache, SceneLookup lookup) {
    if (!cache && lookup != SceneLookup::kRegisteredOnly)
      cache = World::Instance().FindObjectOfType<T>(lookup == SceneLookup::kIncludeInactive);
    return cache;
  }
  /// Awake: self becomes the instance unless one is already cached.
  template <class T, class Self>
  static void Register(T*& cache, Self* self) {
    if (!cache) cache = self;
  }
  /// OnDestroy: the instance is forgotten if it is self.
  template <class T, class Self>
  static void Unregister(T*& cache, Self* self) {
    if (cache == self) cache = nullptr;
  }
};

}  // namespace engine
