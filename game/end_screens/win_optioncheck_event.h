#pragma once
// WinOptioncheckEvent: decides whether the battle-pass panel follows a win — from level 5 on it does.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class WinOptioncheckEvent : public engine::Component {
 public:
  static constexpr int kFromLevel = 5;
  void Start() override;
  void OnDestroy() override;
  /// Switches the win option on once the level number reaches 5.
  void CheckWinOption(int level);
  std::string TypeName() const override { return "WinOptioncheckEvent"; }

 private:
  engine::EventHandle m_level = 0;
};

}  // namespace game
