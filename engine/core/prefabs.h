#pragma once
// Prefabs: object templates registered by name and cloned with Instantiate.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Prefabs {
 public:
  /// Fills a freshly created object (named after the template) with children and components.
  using Factory = std::function<void(GameObject&)>;
  static void Register(const std::string& name, Factory factory);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  /// Builds a new object from the template under parent; null (and a log line) for an unknown name.
  static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
};

/// Registers a template from its own file: `static engine::PrefabRegistrar reg("Board", &BuildBoard);`
struct PrefabRegistrar {
  PrefabRegistrar(const std::string& name, Prefabs::Factory f) { Prefabs::Register(name, std::move(f)); }
};

}  // namespace engine
