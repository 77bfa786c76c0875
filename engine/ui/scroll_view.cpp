/*
 * Scrolls content by changing its anchored position, clamped on each enabled axis to the distance
 * the content exceeds the viewport. Dragging, page snaps, gliding and direct calls all end in
 * SetContentOffset, which moves the content and raises onValueChanged. The offset itself is not
 * stored: ContentOffset derives it from the rectangles and the content's Transform on every call.
 * The drag callbacks set up state that LateUpdate then acts on in a fixed order: measure the
 * drag's speed, else advance a snap, else glide.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine::ui {
namespace {
// Starts fast and settles gently: t = 0.5 already gives 1 - 0.125 = 0.875 of the way.
float EaseOutCubic(float t) {
  t = mathf::Clamp01(t);
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}
}  // namespace

RectTransform* ScrollView::View() const {
  return viewport ? viewport : gameObject()->GetComponent<RectTransform>();
}

// Offsets are measured in the viewport's units. The content is expected to be a child of the viewport (the usual
// layout); its own scale is taken into account.
Vector2 ScrollView::ContentOffset() const {
  RectTransform* view = View();
  if (!content || !view) return {};
  // The position is read from the Transform below, so a layout change made just before must be
  // written there first.
  content->Apply();
  Rect v = view->rect();
  Rect c = content->rect();
  Vector3 p = content->transform()->localPosition();
  Vector3 s = content->transform()->localScale();
  float left = p.x + c.x * s.x, top = p.y + (c.y + c.height) * s.y;
  // Y points up, so the content's top edge rises above the viewport's as it scrolls: a view
  // spanning -100..100 with the content's top at 150 gives an offset of 50.
  return {v.x - left, top - (v.y + v.height)};
}

Vector2 ScrollView::Range() const {
  RectTransform* view = View();
  if (!content || !view) return {};
  Rect v = view->rect();
  Rect c = content->rect();
  Vector3 s = content->transform()->localScale();
  // Content smaller than the viewport gives 0, which makes the clamp in SetContentOffset hold it
  // at its start.
  return {std::max(0.0f, c.width * std::fabs(s.x) - v.width), std::max(0.0f, c.height * std::fabs(s.y) - v.height)};
}

void ScrollView::SetContentOffset(Vector2 offset) {
  if (!content) return;
  Vector2 range = Range();
  Vector2 cur = ContentOffset();
  // A disabled axis keeps its current offset, even one outside the range.
  Vector2 want{horizontal ? std::clamp(offset.x, 0.0f, range.x) : cur.x,
               vertical ? std::clamp(offset.y, 0.0f, range.y) : cur.y};
  if (want == cur) return;
  // Scrolling right moves the content left; scrolling down moves it up.
  Vector2 a = content->anchoredPosition();
  content->SetAnchoredPosition({a.x - (want.x - cur.x), a.y + (want.y - cur.y)});
  Vector2 n = normalizedPosition();
  // The last notified value starts at -1, -1, outside the 0..1 range, so the first real move is
  // reported.
  if (!(n == m_lastNotified)) {
    m_lastNotified = n;
    onValueChanged.Raise(n);
  }
}

float ScrollView::PageSize() const {
  RectTransform* view = View();
  if (!view) return 0;
  Rect v = view->rect();
  return horizontal ? v.width : v.height;
}

Vector2 ScrollView::normalizedPosition() const {
  Vector2 range = Range(), off = ContentOffset();
  // Y is flipped because offset 0 is the top, which callers see as 1. An axis with nothing to
  // scroll reports its start: 0 for x, 1 for y.
  return {range.x > 0 ? mathf::Clamp01(off.x / range.x) : 0.0f,
          range.y > 0 ? 1.0f - mathf::Clamp01(off.y / range.y) : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vector2 p) {
  Vector2 range = Range();
  m_snapping = false;
  m_velocity = {};
  SetContentOffset({mathf::Clamp01(p.x) * range.x, (1.0f - mathf::Clamp01(p.y)) * range.y});
}

int ScrollView::pageCount() const {
  float page = PageSize();
  if (page <= 0) return 1;
  float range = horizontal ? Range().x : Range().y;
  // With pages of 300 and content 800 long, the range is 500; 500 / 300 rounds to 2, so there are
  // 3 pages.
  return std::max(1, static_cast<int>(std::lround(range / page)) + 1);
}

int ScrollView::currentPage() const {
  float page = PageSize();
  if (page <= 0) return 0;
  float off = horizontal ? ContentOffset().x : ContentOffset().y;
  return std::clamp(static_cast<int>(std::lround(off / page)), 0, pageCount() - 1);
}

void ScrollView::StartSnap(int page) {
  page = std::clamp(page, 0, pageCount() - 1);
  Vector2 range = Range();
  // The last page may be shorter than the others: page 2 of that 800 long content would start at
  // 600 but stops at 500.
  float along = std::min(page * PageSize(), horizontal ? range.x : range.y);
  m_snapFrom = ContentOffset();
  m_snapTo = m_snapFrom;
  if (horizontal)
    m_snapTo.x = along;
  else
    m_snapTo.y = along;
  m_snapPage = page;
  m_snapTime = 0;
  m_snapping = true;
  // Leftover glide speed must go, or the content would drift on once the snap ends.
  m_velocity = {};
}

// An animated call only starts the snap; LateUpdate moves the content and raises onPageChanged
// when it settles. Otherwise both happen before this returns.
void ScrollView::ScrollToPage(int page, bool animate) {
  StartSnap(page);
  if (!animate || snapDuration <= 0) {
    m_snapping = false;
    SetContentOffset(m_snapTo);
    if (m_snapPage != m_page) {
      m_page = m_snapPage;
      onPageChanged.Raise(m_page);
    }
  }
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
  RectTransform* view = View();
  if (!content || !view) return;
  m_dragging = true;
  m_snapping = false;
  m_velocity = {};
  m_dragStartOffset = ContentOffset();
  m_dragStartPointer = e.pressPosition;
  m_frameOffset = m_dragStartOffset;
  // Applies the distance already covered since the press, so the content catches up with the
  // finger at once.
  OnDrag(e);
}

// Works from the start of the drag instead of adding up deltas, so rounding and clamping leave no
// lasting error. Dragging up by 30 raises the y offset by 30, dragging right by 30 lowers the x
// offset by 30, and the content follows the finger.
void ScrollView::OnDrag(const PointerEventData& e) {
  if (!m_dragging) return;
  Vector2 a, b;
  RectTransform* view = View();
  if (!view->ScreenToLocal(m_dragStartPointer, a) || !view->ScreenToLocal(e.position, b)) return;
  Vector2 d = b - a;
  SetContentOffset({m_dragStartOffset.x - d.x, m_dragStartOffset.y + d.y});
}

void ScrollView::OnEndDrag(const PointerEventData& /*e*/) {
  if (!m_dragging) return;
  m_dragging = false;
  if (!snapToPages) {
    if (!inertia) m_velocity = {};
    return;
  }
  float page = PageSize();
  if (page <= 0) return;
  float off = horizontal ? ContentOffset().x : ContentOffset().y;
  float v = horizontal ? m_velocity.x : m_velocity.y;
  float at = off / page;
  int target = static_cast<int>(std::lround(at));
  // A flick goes to the neighbouring page in its direction, not the nearest: from 1.3 forwards to
  // 2, backwards to 1. The small tolerance makes 0.99999 count as page 1, so a forward flick there
  // reaches 2. StartSnap clamps the result.
  if (std::fabs(v) >= flickSpeed) target = v > 0 ? static_cast<int>(std::floor(at + 1e-4f)) + 1
                                                   : static_cast<int>(std::ceil(at - 1e-4f)) - 1;
  StartSnap(target);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  if (m_dragging) {
    // The glide speed is the drag's speed over the last frames; a finger that rests lets it fade before release.
    Vector2 off = ContentOffset();
    // Averages the old speed with this frame's: a finger resting after 800 leaves 400, then 200.
    // The check on dt avoids dividing by zero.
    if (dt > 1e-5f) m_velocity = m_velocity * 0.5f + ((off - m_frameOffset) / dt) * 0.5f;
    m_frameOffset = off;
    return;
  }
  if (m_snapping) {
    m_snapTime += dt;
    float t = snapDuration > 0 ? m_snapTime / snapDuration : 1.0f;
    SetContentOffset(Vector2::Lerp(m_snapFrom, m_snapTo, EaseOutCubic(t)));
    if (t >= 1.0f) {
      // Cleared before the event is raised, so a handler may start another snap without it being
      // cancelled here.
      m_snapping = false;
      SetContentOffset(m_snapTo);
      if (m_snapPage != m_page) {
        m_page = m_snapPage;
        onPageChanged.Raise(m_page);
      }
    }
    return;
  }
  if (!inertia || m_velocity.SqrMagnitude() < 1.0f) {
    m_velocity = {};
    return;
  }
  Vector2 before = ContentOffset();
  SetContentOffset(before + m_velocity * dt);
  Vector2 after = ContentOffset();
  // Stop on an edge instead of pressing against it.
  if (std::fabs(after.x - before.x) < 1e-4f) m_velocity.x = 0;
  if (std::fabs(after.y - before.y) < 1e-4f) m_velocity.y = 0;
  // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, half a second
  // leaves about 0.37 of the speed and a full second 0.135.
  m_velocity *= std::pow(mathf::Clamp01(decelerationRate), dt);
}

// An exact diagonal is accepted by either kind of single-axis view. UiInput offers a declined drag
// to handlers further up.
bool ScrollView::AcceptsDrag(Vector2 delta) const {
  const float ax = delta.x < 0 ? -delta.x : delta.x, ay = delta.y < 0 ? -delta.y : delta.y;
  if (vertical && !horizontal) return ay >= ax;
  if (horizontal && !vertical) return ax >= ay;
  return true;
}

}  // namespace engine::ui
