#pragma once
// GameHud: the in-game texts the level flow writes (the level caption and the notice toast).

#include <string>

#include "engine/core/math.h"

namespace game {

class GameHud {
 public:
  static GameHud& Instance();
  /// "Level 12" or "Random".
  std::string caption;
  /// Last notice and its colour.
  std::string notice;
  engine::Color noticeColor;
  int notices = 0;
  bool shown = false;
  void ShowNotice(const std::string& text, engine::Color color) {
    notice = text;
    noticeColor = color;
    ++notices;
  }
};

}  // namespace game
