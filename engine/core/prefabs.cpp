/*
 * Keeps a table of named factories and builds objects from them on request. Registering a name
 * again replaces its factory.
 */
#include "engine/core/prefabs.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Built on first use, so registrars running during static initialization of other files find a
// ready table.
std::map<std::string, Prefabs::Factory>& Table() {
  static std::map<std::string, Prefabs::Factory> t;
  return t;
}
}  // namespace

void Prefabs::Register(const std::string& name, Factory factory) { Table()[name] = std::move(factory); }
bool Prefabs::Has(const std::string& name) { return Table().count(name) > 0; }
std::vector<std::string> Prefabs::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
  auto it = Table().find(name);
  if (it == Table().end()) {
    Log::Error("Prefabs: no template named '" + name + "'");
    return nullptr;
  }
  World::Instance().BeginBuild();
  GameObject* g = GameObject::Create(name, parent);
  // A copy, so the factory can register its own name again without destroying the function being
  // run.
  Factory f = it->second;
  f(*g);
  World::Instance().EndBuild();
  return g;
}

}  // namespace engine
