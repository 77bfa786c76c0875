#include "game/battle_pass/pass_sticky_header.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

float PassStickyHeader::FadeAlpha(float position, float start, float end) {
  if (end <= start) return position >= start ? 1.0f : 0.0f;
  return std::clamp((position - start) / (end - start), 0.0f, 1.0f);
}

void PassStickyHeader::OnEnable() { Apply(); }

void PassStickyHeader::LateUpdate() { Apply(); }

void PassStickyHeader::Apply() {
  if (!header || !list || !holder) return;
  // The list is anchored at its top: scrolling down moves it up, so its y is how far it has scrolled.
  const float scrolled = list->anchoredPosition().y;
  const bool stick = scrolled > startMark;
  if (stick != m_stuck || header->transform()->parent() != (stick ? holder : list)->transform()) {
    m_stuck = stick;
    header->transform()->SetParent((stick ? holder : list)->transform(), false);
    // Back in the list it is the first child again, so the cells keep their order after it.
    if (!stick) header->transform()->SetSiblingIndex(0);
    header->SetAnchoredPosition({0, 0});
  }
  if (fade) {
    engine::Color c = fade->color;
    c.a = FadeAlpha(scrolled, startMark, endMark);
    fade->color = c;
  }
}

}  // namespace game
