#pragma once
// Selectable: the shared state of buttons and toggles: interactable switch, pressed and disabled looks.

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {

enum class SelectableTransition { None, ColorTint, SpriteSwap };

class Selectable : public PointerHandler {
 public:
  SelectableTransition transition = SelectableTransition::ColorTint;
  /// The graphic that shows the state (the Graphic on this object when unset).
  Graphic* targetGraphic = nullptr;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// SpriteSwap looks (names in the SpriteLibrary; empty keeps the normal sprite).
  std::string pressedSprite;
  std::string disabledSprite;
  /// Scale of the object while pressed (1 none).
  float pressedScale = 1.0f;

  bool interactable() const { return m_interactable; }
  void SetInteractable(bool on);
  /// Interactable here and in every enclosing canvas group.
  bool IsInteractable() const;
  bool pressed() const { return m_pressed; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  std::string TypeName() const override { return "Selectable"; }

 protected:
  /// Shows the current state on the target graphic and the object's scale.
  void RefreshLook();

 private:
  bool m_interactable = true;
  bool m_pressed = false;
  bool m_lookInteractable = true;
  bool m_lookPressed = false;
  bool m_haveLook = false;
  Sprite m_normalSprite;
  bool m_haveNormalSprite = false;
  bool m_scaled = false;
  Vector3 m_restScale{1, 1, 1};
};

}  // namespace engine::ui
