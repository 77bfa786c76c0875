/*
 * Tracks whether a control is pressed and usable, and shows that through a tint or sprite swap
 * plus an optional scale. Every state change ends in RefreshLook, which compares the state with
 * the look last shown and touches the graphic only on a difference.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine::ui {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Forgets the last look so that the refresh applies it even when the state seems unchanged.
  m_haveLook = false;
  RefreshLook();
}

void Selectable::OnDisable() {
  // UiInput does not deliver a release to a disabled handler, so the press has to end here.
  m_pressed = false;
  RefreshLook();
}

// An enclosing CanvasGroup can change without telling this object, so the state is polled.
void Selectable::LateUpdate() { RefreshLook(); }

void Selectable::SetInteractable(bool on) {
  m_interactable = on;
  if (!on) m_pressed = false;
  RefreshLook();
}

bool Selectable::IsInteractable() const {
  if (!m_interactable) return false;
  // Starts at this object, so a CanvasGroup beside the control counts too; disabled groups are
  // ignored.
  for (const Transform* t = transform(); t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (g && g->enabled() && !g->interactable) return false;
  }
  return true;
}

void Selectable::OnPointerDown(const PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  m_pressed = true;
  RefreshLook();
}

void Selectable::OnPointerUp(const PointerEventData& /*e*/) {
  m_pressed = false;
  RefreshLook();
}

void Selectable::RefreshLook() {
  bool interact = IsInteractable() && isActiveAndEnabled();
  bool pressed = m_pressed && interact;
  if (m_haveLook && interact == m_lookInteractable && pressed == m_lookPressed) return;
  m_haveLook = true;
  m_lookInteractable = interact;
  m_lookPressed = pressed;

  Graphic* g = targetGraphic ? targetGraphic : gameObject()->GetComponent<Graphic>();
  if (g && transition == SelectableTransition::ColorTint) {
    g->stateTint = !interact ? disabledColor : (pressed ? pressedColor : normalColor);
  } else if (g && transition == SelectableTransition::SpriteSwap) {
    if (auto* img = dynamic_cast<Image*>(g)) {
      // Captured only once, before the first swap; later the image may already hold a pressed or
      // disabled sprite.
      if (!m_haveNormalSprite) {
        m_normalSprite = img->sprite();
        m_haveNormalSprite = true;
      }
      const std::string& swap = !interact ? disabledSprite : (pressed ? pressedSprite : std::string());
      img->SetSprite(swap.empty() ? m_normalSprite : SpriteLibrary::Get(swap));
    }
  }
  if (pressedScale != 1.0f) {
    Transform* t = transform();
    // The m_scaled flag keeps the factor from being applied twice and ensures the release restores
    // exactly the scale found at the press.
    if (pressed && !m_scaled) {
      m_restScale = t->localScale();
      t->SetLocalScale(m_restScale * pressedScale);
      m_scaled = true;
    } else if (!pressed && m_scaled) {
      t->SetLocalScale(m_restScale);
      m_scaled = false;
    }
  }
}

}  // namespace engine::ui
