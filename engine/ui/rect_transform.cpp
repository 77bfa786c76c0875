/*
 * Computes each UI rectangle from its parent's rectangle, the anchors, the size delta and the
 * pivot, and keeps the Transform's local position in step with the anchored position. This runs
 * both ways: Apply writes the position, and SyncFromTransform takes in a move made directly on the
 * Transform. Setters therefore sync, change their fields, then Apply. Sizes are not cached; rect()
 * works them out through the parents on each call.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {
// The canvas that lays this object out as its root rectangle, or null.
const Canvas* RootCanvasOn(const GameObject* g) {
  const Canvas* c = g->GetComponent<Canvas>();
  if (!c) return nullptr;
  // A canvas nested under another one is sized like a plain element, so it does not count.
  for (const Transform* p = g->transform()->parent(); p; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) return nullptr;
  return c;
}
}  // namespace

GameObject* RectTransform::Create(const std::string& name, Transform* parent) {
  GameObject* g = GameObject::Create(name, parent);
  g->AddComponent<RectTransform>();
  return g;
}

RectTransform* RectTransform::Of(GameObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

void RectTransform::Awake() {}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
  Vector2 size = m_sizeDelta;
  if (const Canvas* c = RootCanvasOn(gameObject())) {
    size = c->size();
  } else if (RectTransform* p = parentRect()) {
    Rect pr = p->rect();
    size = {pr.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x,
            pr.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y};
  }
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ParentOffset() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  // The anchored position is measured from the point between the anchors that the pivot picks.
  Vector2 a{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
            m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::SyncFromTransform() const {
  // Before the first Apply there is no written position to compare with.
  if (!m_written) return;
  Vector3 local = transform()->localPosition();
  if (local.x == m_lastLocal.x && local.y == m_lastLocal.y) return;
  // Someone moved the Transform (a tween, an animator): the anchored position follows it.
  m_anchoredPosition = {local.x - m_lastOffset.x, local.y - m_lastOffset.y};
  // Marks the move as taken in. Setters sync before changing a field and Apply syncs again;
  // without this, that second pass would overwrite a newly set anchored position.
  m_lastLocal = local;
}

Vector2 RectTransform::anchoredPosition() const {
  SyncFromTransform();
  return m_anchoredPosition;
}

void RectTransform::Apply() {
  if (!parentRect()) return;  // a root: its canvas (or nobody) places it
  SyncFromTransform();
  Vector2 offset = ParentOffset();
  Vector3 local = transform()->localPosition();
  Vector3 want{offset.x + m_anchoredPosition.x, offset.y + m_anchoredPosition.y, local.z};
  if (!(want == local)) transform()->SetLocalPosition(want);
  // Baseline for the next sync: a local x or y that differs from it counts as an outside move and
  // is converted with this offset.
  m_lastLocal = want;
  m_lastOffset = offset;
  m_written = true;
}

void RectTransform::SetAnchorMin(Vector2 v) {
  SyncFromTransform();
  m_anchorMin = v;
  Apply();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  SyncFromTransform();
  m_anchorMax = v;
  Apply();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SyncFromTransform();
  m_anchorMin = min;
  m_anchorMax = max;
  Apply();
}
void RectTransform::SetPivot(Vector2 v) {
  SyncFromTransform();
  m_pivot = v;
  Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  SyncFromTransform();
  m_anchoredPosition = v;
  Apply();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  SyncFromTransform();
  m_sizeDelta = v;
  Apply();
}

// Solves the size formula of rect() for the delta: a parent 400 wide, anchors 0 to 0.5 and a
// wanted width of 250 give 50. Any axis other than 0 means height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 parentSize{0, 0};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  Vector2 d = m_sizeDelta;
  if (axis == 0)
    d.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
  else
    d.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
  SetSizeDelta(d);
}

void RectTransform::StretchToParent() {
  SyncFromTransform();
  m_anchorMin = {0, 0};
  m_anchorMax = {1, 1};
  m_sizeDelta = {0, 0};
  m_anchoredPosition = {0, 0};
  Apply();
}

// Coinciding anchors make the size delta the actual size. Anchor and pivot (1, 1) with position
// (-10, -10) set the rectangle 10 units inside the parent's top right corner.
void RectTransform::Place(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size) {
  SyncFromTransform();
  m_anchorMin = m_anchorMax = m_pivot = anchorAndPivot;
  m_anchoredPosition = anchoredPosition;
  m_sizeDelta = size;
  Apply();
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  Rect r = rect();
  const Vector2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) {
    Vector3 w = transform()->TransformPoint(Vector3{local[i].x, local[i].y, 0});
    out[i] = {w.x, w.y};
  }
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
  Vector3 s = transform()->lossyScale();
  // A scale near zero cannot be inverted, so a collapsed element reports failure and takes no
  // hits.
  if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
  Vector3 w = transform()->position();
  Vector3 l = transform()->InverseTransformPoint(Vector3{screen.x, screen.y, w.z});
  local = {l.x, l.y};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 l;
  return ScreenToLocal(screen, l) && rect().Contains(l);
}

}  // namespace engine::ui
