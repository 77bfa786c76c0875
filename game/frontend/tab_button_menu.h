#pragma once
// TabButtonMenu: a tab button with an "on" and an "off" look; the on look pops in when its tab shows.

#include <string>

#include "game/frontend/tab_button.h"

namespace game {

class TabButtonMenu : public TabButton {
 public:
  engine::GameObject* groupOn = nullptr;
  engine::GameObject* groupOff = nullptr;
  bool ScaleWhenShow = true;
  void Show() override;
  void Hide() override;
  std::string TypeName() const override { return "TabButtonMenu"; }
};

}  // namespace game
