#pragma once
// BoardShapes: adds a board's shape class to a template object by the class name its template names.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class Board_Item;

class BoardShapes {
 public:
  /// Adds the Board_Item subclass called shapeClass ("barBoard", "trigleBoard", ...); null for an unknown name.
  static Board_Item* Add(engine::GameObject& object, std::string_view shapeClass);
  static bool Has(std::string_view shapeClass);
  /// Every shape class, the base first.
  static std::vector<std::string> Names();
};

}  // namespace game
