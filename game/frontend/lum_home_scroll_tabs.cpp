/*
 * Moves a horizontal strip of pages by drag, glide or tab tap and brings it to rest on one page.
 * Layout sizes the pages and computes snapPos, which the other methods rely on, so Start calls it
 * first. Movement goes through SetStripX, which clamps the position and lets UpdateButtons move
 * the highlight and announce a new tab. After a drag, Release waits a moment and then snaps to the
 * nearest page. Snap indexes run opposite to tab indexes, because the strip moves right to show a
 * page on its left.
 */
#include "game/frontend/lum_home_scroll_tabs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/frontend/haptics.h"
#include "game/frontend/home_scroll_tab_button.h"

namespace game {
namespace {
// Fraction of the glide speed kept per second (a light flick carries the strip a little further).
constexpr float kDeceleration = 0.135f;
// Completed with the object's address, so each strip kills only its own snap tween.
constexpr const char* kSnapTweenId = "LumHomeScrollTabs.snap";
}  // namespace

// Page centres around the strip's middle, in rising order: n = 3 and w = 1000 give -1000, 0 and
// 1000. The same values serve as the strip's resting offsets.
std::vector<float> LumHomeScrollTabs::SnapPositions(int n, int w) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(w / 2.0f - (static_cast<float>(w) * n) / 2.0f + static_cast<float>(i * w));
  return out;
}

int LumHomeScrollTabs::NearestSnapIndex(const std::vector<float>& snaps, float x) {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < snaps.size(); ++i) {
    float d = std::abs(snaps[i] - x);
    // The strict comparison keeps the earlier entry on a tie: 500 between 0 and 1000 picks 0. An
    // empty list leaves -1, which callers must check.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

void LumHomeScrollTabs::Start() {
  Layout();
  SnapTo(1, false);  // the home page
  // With three pages the home page rests at x = 0; a strip already there makes SetStripX return
  // early, so this call makes the first selection.
  engine::Routines::Invoke(this, 0.1f, [this] { UpdateButtons(); });
}

void LumHomeScrollTabs::OnDestroy() { engine::Tweens::KillById(kSnapTweenId + std::to_string(reinterpret_cast<uintptr_t>(this))); }

void LumHomeScrollTabs::Layout() {
  auto* own = engine::ui::RectTransform::Of(gameObject());
  engine::ui::Rect r = own->rect();
  contentWidth = static_cast<int>(r.width);
  contentHeight = static_cast<int>(r.height);
  const int n = static_cast<int>(Tabs.size());
  if (activeGroup) activeGroup->SetSizeDelta({static_cast<float>(contentWidth / 3), activeGroup->sizeDelta().y});
  if (ContentParent)
    ContentParent->SetSizeDelta({static_cast<float>(n * contentWidth), static_cast<float>(contentHeight)});
  snapPos = SnapPositions(n, contentWidth);
  for (int i = 0; i < n; ++i) {
    engine::ui::RectTransform* page = Tabs[static_cast<size_t>(i)].content;
    if (!page) continue;
    page->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    page->SetSizeDelta({static_cast<float>(contentWidth), static_cast<float>(contentHeight)});
    page->SetAnchoredPosition({snapPos[static_cast<size_t>(i)], 0});
    if (HomeScrollTabButton* b = Tabs[static_cast<size_t>(i)].button) {
      b->tabs = this;
      b->index = i;
    }
  }
}

float LumHomeScrollTabs::StripX() const { return ContentParent ? ContentParent->anchoredPosition().x : 0.0f; }

int LumHomeScrollTabs::CurrentPage() const {
  int idx = NearestSnapIndex(snapPos, StripX());
  return idx < 0 ? 0 : TabOfSnapIndex(static_cast<int>(snapPos.size()), idx);
}

void LumHomeScrollTabs::SetStripX(float x) {
  if (!ContentParent) return;
  // Keeps the strip from scrolling past its ends: three 1000-wide pages allow -1000 to 1000. It
  // relies on snapPos being in rising order.
  if (!snapPos.empty()) x = std::clamp(x, snapPos.front(), snapPos.back());
  if (x == StripX()) return;
  ContentParent->SetAnchoredPosition({x, ContentParent->anchoredPosition().y});
  UpdateButtons();  // every scroll change
}

void LumHomeScrollTabs::ShowTab(int index) {
  Haptics::Tap();
  SnapTo(index);
}

void LumHomeScrollTabs::SnapTo(int index, bool animate) {
  const int n = static_cast<int>(snapPos.size());
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  // The glide and any earlier snap tween are stopped first, since either would keep moving the
  // strip away from the new target.
  m_gliding = false;
  m_velocity = 0;
  const std::string id = kSnapTweenId + std::to_string(reinterpret_cast<uintptr_t>(this));
  engine::Tweens::KillById(id);
  // Tab 0 of three 1000-wide pages takes snapPos[2] = 1000, which brings the page placed at -1000
  // to the centre.
  float target = snapPos[static_cast<size_t>(n - 1 - index)];
  if (!animate) {
    SetStripX(target);
    m_snapping = false;
    return;
  }
  m_snapping = true;
  auto t = engine::Tweens::To<float>([this] { return StripX(); }, [this](float x) { SetStripX(x); }, target,
                                     kSnapSeconds);
  t->SetEase(engine::Ease::OutQuad).SetId(id).SetTarget(lifeToken()).OnComplete([this] { m_snapping = false; });
}

void LumHomeScrollTabs::UpdateButtons() {
  // The highlight is a third of the view wide and moves against the strip at a third of its
  // distance: strip x 1000, tab 0, puts it near -333.
  if (activeGroup) activeGroup->SetAnchoredPosition({StripX() / -3.0f, activeGroup->anchoredPosition().y});
  int idx = NearestSnapIndex(snapPos, StripX());
  if (idx < 0) return;
  contentX = snapPos[static_cast<size_t>(idx)];
  int tab = TabOfSnapIndex(static_cast<int>(snapPos.size()), idx);
  // Scrolling calls this on every move; stopping here keeps the tweens below from restarting and
  // raises onTabChanged only when the tab changes.
  if (tab == selectedTab) return;
  selectedTab = tab;
  for (size_t i = 0; i < Tabs.size(); ++i) {
    HomeScrollTabButton* b = Tabs[i].button;
    if (!b) continue;
    bool on = static_cast<int>(i) == tab;
    if (b->icon) {
      engine::Transform* it = b->icon->transform();
      // Ends the tweens of the previous change, which would otherwise compete with the new ones
      // for the same scale and height.
      engine::Tweens::Kill(it);
      engine::Tweens::Scale(it, on ? tabScaleWhenActive : 0.6f, 0.4f)->SetEase(engine::Ease::OutBack);
      engine::Tweens::LocalMoveY(it, on ? 90.0f : 0.0f, 0.4f)->SetEase(engine::Ease::OutBack);
      b->icon->color = on ? engine::Color::White() : engine::Color(0.5f, 0.5f, 0.5f, 1);
    }
    if (b->text) {
      engine::Transform* tt = b->text->transform();
      engine::Tweens::Kill(tt);
      engine::Tweens::Scale(tt, on ? 1.0f : 0.0f, 0.2f);
    }
  }
  onTabChanged.Raise(tab);
}

// Converts screen pixels to canvas units: a strip 1080 units wide that covers 540 pixels gives 2,
// so a 10-pixel drag moves it 20 units. A zero width falls back to 1.
float LumHomeScrollTabs::PixelsToCanvas() const {
  auto* own = engine::ui::RectTransform::Of(gameObject());
  engine::Vector2 c[4];
  own->GetWorldCorners(c);
  float screenWidth = c[2].x - c[1].x;
  return screenWidth > 0 ? own->rect().width / screenWidth : 1.0f;
}

void LumHomeScrollTabs::OnPointerDown(const engine::ui::PointerEventData& e) {
  mousePos = e.position;
  haveDrag = false;
}

void LumHomeScrollTabs::OnPointerUp(const engine::ui::PointerEventData& e) {
  // While a drag is on, the release is left to OnEndDrag, which clears m_dragging first.
  if (!m_dragging) Release(e.position);
}

void LumHomeScrollTabs::OnBeginDrag(const engine::ui::PointerEventData& e) {
  m_dragging = true;
  haveDrag = true;
  m_gliding = false;
  m_velocity = 0;
  // Cleared by hand because the tween that clears it on completion is killed next.
  m_snapping = false;
  engine::Tweens::KillById(kSnapTweenId + std::to_string(reinterpret_cast<uintptr_t>(this)));
  // A press position of exactly (0, 0) counts as not given, and the point from OnPointerDown
  // stays.
  if (e.pressPosition.x != 0 || e.pressPosition.y != 0) mousePos = e.pressPosition;
}

void LumHomeScrollTabs::OnDrag(const engine::ui::PointerEventData& e) {
  float dx = e.delta.x * PixelsToCanvas();
  SetStripX(StripX() + dx);
  // The 1 ms floor prevents a division by zero. From rest, 20 units per 0.02 s is 1000 a second,
  // smoothed to 500 after one event and 750 after two.
  float dt = std::max(engine::Time::unscaledDeltaTime(), 1e-3f);
  // A smoothed release speed, canvas units per second.
  m_velocity = m_velocity * 0.5f + (dx / dt) * 0.5f;
}

void LumHomeScrollTabs::OnEndDrag(const engine::ui::PointerEventData& e) {
  m_dragging = false;
  m_gliding = true;
  Release(e.position);
}

void LumHomeScrollTabs::Release(engine::Vector2 position) {
  // Measured in screen pixels from the press point; a press that neither dragged nor moved this
  // far leaves the strip alone.
  if (std::abs(position.x - mousePos.x) > kSwipePixels) haveDrag = true;
  if (!haveDrag) return;
  // During the delay Update keeps gliding, so the nearest page is chosen from where the strip has
  // drifted to, not from the release point.
  engine::Routines::Invoke(this, kSnapDelay, [this] {
    if (m_dragging) return;  // a new drag took over
    m_gliding = false;
    m_velocity = 0;
    int idx = NearestSnapIndex(snapPos, StripX());
    if (idx >= 0) SnapTo(TabOfSnapIndex(static_cast<int>(snapPos.size()), idx));
  });
}

void LumHomeScrollTabs::Update() {
  if (!m_gliding || m_dragging) return;
  float dt = engine::Time::unscaledDeltaTime();
  SetStripX(StripX() + m_velocity * dt);
  // Raising to dt makes the slowdown independent of frame rate: two frames of 0.5 s keep about
  // 0.367 × 0.367 = 0.135, the same as one full second.
  m_velocity *= std::pow(kDeceleration, dt);
}

}  // namespace game
