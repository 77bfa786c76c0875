#pragma once
// HelpBarController: the booster bar under the board; the difficult stage adds the replay button and widens it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class HelpBarController : public engine::Component {
 public:
  static constexpr engine::Vector2 kHardSize{753, 229};
  static constexpr engine::Vector2 kEasySize{603, 229};

  engine::GameObject* ButtonReplay = nullptr;
  engine::ui::RectTransform* rectTransform = nullptr;

  /// Sizes the bar for the stage being played.
  void Setup();

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "HelpBarController"; }

 private:
  uint64_t m_startHandle = 0;
};

}  // namespace game
