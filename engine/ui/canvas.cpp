#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace engine::ui {
namespace {

bool Live(const GameObject* g) { return g->activeInHierarchy() && !g->destroyPending(); }

// Screen rectangle a RectMask2D keeps (its rotated rectangle's bounding box).
ScreenRect MaskRect(const RectTransform* rt) {
  Vector2 c[4];
  rt->GetWorldCorners(c);
  return ScreenRect::Around(c, 4);
}

void LayoutTree(GameObject* g) {
  for (Transform* ch : g->transform()->children()) {
    GameObject* c = ch->gameObject();
    if (c->destroyPending()) continue;
    if (auto* rt = c->GetComponent<RectTransform>()) rt->Apply();
    LayoutTree(c);
  }
}

/// Walks a canvas tree in drawing order: parent before children, siblings in order. Each visited graphic gets the
/// canvas-group alpha, the clip of the masks above it and whether hits may reach it.
struct WalkState {
  float alpha = 1.0f;
  bool blocks = true;
  bool clipped = false;
  ScreenRect clip;
};

template <class F>
void Walk(GameObject* g, WalkState st, F&& visit) {
  if (!Live(g)) return;
  if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled()) {
    st.alpha *= mathf::Clamp01(group->alpha);
    st.blocks = st.blocks && group->blocksRaycasts;
  }
  if (auto* mask = g->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    if (auto* rt = g->GetComponent<RectTransform>()) {
      ScreenRect r = MaskRect(rt);
      st.clip = st.clipped ? st.clip.Intersect(r) : r;
      st.clipped = true;
    }
  }
  visit(g, st);
  for (Transform* ch : g->transform()->children()) Walk(ch->gameObject(), st, visit);
}

// Canvases in the order the renderer draws them (scene walk order, then sorted the same way).
std::vector<Canvas*> DrawOrder() {
  std::vector<Canvas*> found;
  std::vector<GameObject*> stack;
  for (GameObject* root : World::Instance().RootObjects()) {
    // Same walk as the renderer: depth first, not into a canvas.
    std::vector<GameObject*> todo{root};
    while (!todo.empty()) {
      GameObject* g = todo.back();
      todo.pop_back();
      if (!Live(g)) continue;
      Canvas* c = g->GetComponent<Canvas>();
      if (c && c->enabled() && !c->destroyPending()) {
        found.push_back(c);
        continue;
      }
      const auto& ch = g->transform()->children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) todo.push_back((*it)->gameObject());
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
    if (a->overlay() != b->overlay()) return !a->overlay();
    return a->sortingOrder < b->sortingOrder;
  });
  return found;
}

}  // namespace

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactorOverride > 0 ? scaleFactorOverride : 1.0f;
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1.0f;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1.0f;
  // Blend in log space so that matching halfway between width and height treats both ratios alike.
  float lw = std::log2(static_cast<float>(Screen::width()) / rw);
  float lh = std::log2(static_cast<float>(Screen::height()) / rh);
  float m = mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(lw + (lh - lw) * m);
}

Vector2 Canvas::size() const {
  float k = scaleFactor();
  return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform()->parent(); p; p = p->parent())
    if (p->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Layout() {
  if (!isRootCanvas()) return;
  Transform* t = transform();
  // Canvas units become screen pixels through this object's Transform: the whole UI tree then lives in screen
  // pixels, and the transforms of its objects (tweens, animators) act in canvas units.
  float k = scaleFactor();
  Vector3 centre{Screen::width() * 0.5f, Screen::height() * 0.5f, 0};
  if (!(t->position() == centre)) t->SetPosition(centre);
  if (!(t->rotation() == Quaternion::Identity())) t->SetRotation(Quaternion::Identity());
  if (!(t->localScale() == Vector3{k, k, 1})) t->SetLocalScale({k, k, 1});
  LayoutTree(gameObject());
}

GameObject* Canvas::Raycast(Vector2 screen) {
  if (!isRootCanvas() || !isActiveAndEnabled()) return nullptr;
  Layout();
  GameObject* top = nullptr;
  Walk(gameObject(), WalkState{}, [&](GameObject* g, const WalkState& st) {
    if (!st.blocks) return;
    if (st.clipped && !st.clip.Contains(screen)) return;
    std::vector<Graphic*> graphics;
    g->GetComponents(graphics);
    for (Graphic* gr : graphics)
      if (gr->enabled() && gr->raycastTarget && !gr->destroyPending() && gr->Raycast(screen)) top = g;
  });
  return top;
}

std::vector<Canvas*> Canvas::CanvasesTopFirst() {
  std::vector<Canvas*> v = DrawOrder();
  std::reverse(v.begin(), v.end());
  return v;
}

GameObject* Canvas::RaycastAll(Vector2 screen) {
  for (Canvas* c : CanvasesTopFirst())
    if (GameObject* hit = c->Raycast(screen)) return hit;
  return nullptr;
}

void Canvas::LayoutAll() {
  for (Canvas* c : DrawOrder()) c->Layout();
}

void Canvas::Awake() {
  RectTransform::Of(gameObject());
  UiInput::Install();
}

void Canvas::Draw(const DrawSpace& space) {
  if (!isRootCanvas()) return;  // drawn by the canvas above it
  Layout();
  DrawSpace cs = DrawSpace::Canvas();
  WalkState start;
  start.alpha = space.alpha;
  bool clipOpen = false;
  Walk(gameObject(), start, [&](GameObject* g, const WalkState& st) {
    std::vector<Graphic*> graphics;
    g->GetComponents(graphics);
    if (graphics.empty()) return;
    if (clipOpen) Graphics::PopClip();
    clipOpen = st.clipped;
    if (clipOpen) Graphics::PushClip(st.clip);
    cs.alpha = st.alpha;
    for (Graphic* gr : graphics)
      if (gr->enabled() && !gr->destroyPending() && st.alpha > 0.0f) gr->Draw(cs);
  });
  if (clipOpen) Graphics::PopClip();
}

}  // namespace engine::ui
