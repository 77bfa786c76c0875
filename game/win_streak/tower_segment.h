#pragma once
// TowerSegment: one floor of the win-streak tower, labelled with its height.

#include <string>

#include "engine/core/component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class TowerSegment : public engine::Component {
 public:
  engine::ui::Image* iProgress = nullptr;
  engine::ui::Image* iLevelBase = nullptr;
  engine::ui::Text* tLevel = nullptr;
  int Level() const { return level; }
  /// Sets the height and writes it into the label.
  void SetLevel(int value);
  std::string TypeName() const override { return "TowerSegment"; }

 private:
  int level = 0;
};

/// A reward marker of the tower; it has no behaviour of its own.
class TowerRewardbase : public engine::Component {
 public:
  std::string TypeName() const override { return "TowerRewardbase"; }
};

}  // namespace game
