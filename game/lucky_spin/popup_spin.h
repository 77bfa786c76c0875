#pragma once
// POPUP_SPIN: the lucky spin — a free wheel paid with 10 spin points, then a second wheel spun after buying
// `extra_spin`. The prize is drawn by weight first and the wheel is turned to stop on it.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/frontend/popup_base.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class SpinElement;

class POPUP_SPIN : public PopupBase {
 public:
  /// Spin points one free spin costs.
  static constexpr int kSpinCost = 10;
  /// The product that unlocks the second wheel.
  static inline const std::string kExtraSpinProduct = "extra_spin";

  engine::Transform* sprinBoard = nullptr;
  std::vector<SpinElement*> SpinElements;
  engine::Transform* spinBoardIAP = nullptr;
  std::vector<SpinElement*> SpinElementsIAP;
  /// Degrees per sector.
  float Rot = 60;
  engine::ui::Button* bSpin = nullptr;
  engine::ui::Button* bSpinIAP = nullptr;
  engine::ui::Button* bNoThanks = nullptr;
  engine::GameObject* groupSpin = nullptr;
  engine::GameObject* groupSpinIAP = nullptr;
  /// The last prize.
  SpinElement* elementReward = nullptr;
  /// False while a wheel turns.
  bool canSpin = true;
  /// The sector the last spin drew (-1 before any).
  int lastDrawn = -1;

  /// Free stage shown, paid stage hidden, all three buttons shown; listens for the extra spin's purchase.
  void OnEnable() override;
  void OnDisable() override;
  /// The free wheel's button.
  void OnClickSpin();
  /// The paid wheel's button: buys `extra_spin`.
  void OnClickSpinIAP();
  /// The extra spin was bought: spins the paid wheel.
  void OnPurchasedExtraSpin();
  /// The no-thanks button: closes the popup.
  void OnClickNoThanks() { Close(); }
  std::string TypeName() const override { return "POPUP_SPIN"; }

 private:
  void Spin(bool paid);
  void Stopped(bool paid, SpinElement* element);
  engine::EventHandle m_purchase = 0;
};

}  // namespace game
