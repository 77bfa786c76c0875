#pragma once
// DailyTab: two pages under one switch; the switch's picture is mirrored to point at the page shown.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class DailyTab : public engine::Component {
 public:
  engine::GameObject* tabGroupOnOff = nullptr;
  std::vector<engine::GameObject*> tabContentsList;
  /// Shows page `id` only; the switch faces right for tab 0 and left otherwise.
  void ShowTab(int id);
  std::string TypeName() const override { return "DailyTab"; }
};

}  // namespace game
