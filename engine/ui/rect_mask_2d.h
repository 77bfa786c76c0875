#pragma once
// RectMask2D: clips the drawing of its UI subtree to its rectangle (scroll view viewports); hits outside are
// ignored too.

#include <string>

#include "engine/core/component.h"

namespace engine::ui {

class RectMask2D : public Component {
 public:
  std::string TypeName() const override { return "RectMask2D"; }
};

}  // namespace engine::ui
