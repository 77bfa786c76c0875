#pragma once
// BoosterButton: what the four booster buttons under the board share — the enabled and disabled looks, the use
// count of the level, and the click that opens the booster popup with this booster's name, price and icon.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class BoosterButton : public engine::Component {
 public:
  engine::ui::Button* BackButton = nullptr;
  engine::ui::Image* imageBackground = nullptr;
  /// The booster icon.
  engine::ui::Image* imageNhan = nullptr;
  /// Background pictures: 0 enabled, 1 disabled.
  std::array<engine::Sprite, 2> sprite{};
  /// Icon colour when the button was made.
  engine::Color colortarget = engine::Color::White();
  /// Uses of this booster in the current level.
  int usedInt = 0;

  /// The booster's name ("undoStr", "hammerStr", "screwStr", "replay").
  virtual std::string BoosterName() const = 0;
  /// The effect, once paid.
  virtual void Active() = 0;
  /// The click: opens the booster popup for this booster.
  void ActiveFunctions();
  /// Enabled / disabled look.
  void ActiveFunction();
  virtual void DisActiveFunction();
  bool enabledLook() const { return m_enabled; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Level start: the count is cleared and each booster takes its start state.
  virtual void Setup() = 0;
  /// Level end.
  virtual void LevelEnd() { DisActiveFunction(); }
  void Look(bool enabled);

 private:
  engine::EventHandle m_start = 0, m_end = 0, m_click = 0;
  bool m_enabled = false;
};

}  // namespace game
