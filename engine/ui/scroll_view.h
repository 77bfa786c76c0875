#pragma once
// ScrollView: drags its content inside a viewport, keeps moving with inertia after release, and can snap to pages
// of the viewport's size (page 0 at the start: left for horizontal, top for vertical). The content is a child of
// the viewport; scrolling is clamped at both ends.

#include <string>

#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollView : public PointerHandler {
 public:
  /// The moving rectangle and the visible window (this object's rectangle when unset).
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;
  bool horizontal = false;
  bool vertical = true;
  /// Keeps gliding after release.
  bool inertia = true;
  /// Fraction of the glide speed kept per second.
  float decelerationRate = 0.135f;
  /// After release, glides to the nearest page (or the next one when flicked).
  bool snapToPages = false;
  /// Seconds a snap takes.
  float snapDuration = 0.25f;
  /// Release speed (viewport units per second) that turns to the next page.
  float flickSpeed = 600.0f;
  /// Raised with the normalized position when the content moves.
  Event<Vector2> onValueChanged;
  /// Raised with the page index when a snap settles on a different page.
  Event<int> onPageChanged;

  /// 0..1 on each axis: x 0 left .. 1 right, y 0 bottom .. 1 top.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  /// Pages along the scrolling axis (at least 1).
  int pageCount() const;
  int currentPage() const;
  /// Moves to a page (clamped); animated glides over snapDuration.
  void ScrollToPage(int page, bool animate = true);
  /// Glide speed now, viewport units per second (positive scrolls towards later pages).
  Vector2 velocity() const { return m_velocity; }
  bool dragging() const { return m_dragging; }

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  /// A view scrolling along one axis only takes drags mostly along it.
  bool AcceptsDrag(Vector2 delta) const override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void LateUpdate() override;
  std::string TypeName() const override { return "ScrollView"; }

 private:
  RectTransform* View() const;
  Vector2 Range() const;           // scrollable distance per axis, canvas units
  Vector2 ContentOffset() const;   // how far the content is scrolled from its start, canvas units
  void SetContentOffset(Vector2 offset);
  float PageSize() const;
  void StartSnap(int page);
  bool m_dragging = false;
  Vector2 m_velocity{};
  Vector2 m_dragStartOffset{};
  Vector2 m_dragStartPointer{};
  Vector2 m_frameOffset{};  // content offset at the last frame of a drag
  bool m_snapping = false;
  float m_snapTime = 0;
  Vector2 m_snapFrom{}, m_snapTo{};
  int m_snapPage = 0;
  int m_page = 0;
  Vector2 m_lastNotified{-1, -1};
};

}  // namespace engine::ui
