#include "game/frontend/double_click_checker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/routine/routines.h"

namespace game {

DoubleClickChecker* DoubleClickChecker::instance() {
  if (!s_instance) {
    engine::GameObject* g = engine::GameObject::Create("DoubleClickChecker");
    g->DontDestroyOnLoad();
    s_instance = g->AddComponent<DoubleClickChecker>();
  }
  return s_instance;
}

std::vector<std::string>& DoubleClickChecker::CheckList() {
  static std::vector<std::string> list;
  return list;
}

bool DoubleClickChecker::CanClick(const std::string& name) {
  auto& list = CheckList();
  if (std::find(list.begin(), list.end(), name) != list.end()) return false;
  list.push_back(name);
  engine::Routines::Invoke(instance(), kHoldSeconds, [name] {
    auto& l = CheckList();
    if (auto it = std::find(l.begin(), l.end(), name); it != l.end()) l.erase(it);
  });
  return true;
}

void DoubleClickChecker::OnDestroy() {
  if (s_instance != this) return;
  s_instance = nullptr;
  // The routines that would have forgotten the names died with this object.
  CheckList().clear();
}

}  // namespace game
