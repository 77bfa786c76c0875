#pragma once
// PassStickyHeader: keeps the battle pass's header (season, countdown, pass level and bar) on top while the cells
// scroll. At the top of the list the header sits in the list; once the list is scrolled past the start mark it
// moves into a fixed holder over the list, and a fade image over it comes in between the start and end marks.

#include <string>

#include "engine/core/component.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class PassStickyHeader : public engine::Component {
 public:
  /// The header, the scrolling list it starts in, and the fixed holder over the list's top.
  engine::ui::RectTransform* header = nullptr;
  engine::ui::RectTransform* list = nullptr;
  engine::ui::RectTransform* holder = nullptr;
  /// Drawn over the header; its alpha follows the scroll between the marks.
  engine::ui::Image* fade = nullptr;
  /// Scroll offsets of the list (canvas units from its top) where the header sticks and where the fade is full.
  float startMark = 0;
  float endMark = 160;

  /// The fade's alpha for a scroll position: (position − start) / (end − start), clamped to [0, 1].
  static float FadeAlpha(float position, float start, float end);
  /// The header is in the holder.
  bool stuck() const { return m_stuck; }
  /// Places the header for the list's scroll now (the popup calls it when shown; every late update does too).
  void Apply();

  void OnEnable() override;
  void LateUpdate() override;
  std::string TypeName() const override { return "PassStickyHeader"; }

 private:
  bool m_stuck = false;
};

}  // namespace game
