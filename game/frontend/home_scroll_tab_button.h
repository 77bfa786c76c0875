#pragma once
// HomeScrollTabButton: one button of the home screen's tab row — an icon and a caption; a tap shows its page.

#include <string>

#include "engine/core/component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class LumHomeScrollTabs;

class HomeScrollTabButton : public engine::Component {
 public:
  engine::ui::Image* icon = nullptr;
  engine::ui::Text* text = nullptr;
  LumHomeScrollTabs* tabs = nullptr;
  int index = 0;

  void Awake() override;
  std::string TypeName() const override { return "HomeScrollTabButton"; }
};

}  // namespace game
