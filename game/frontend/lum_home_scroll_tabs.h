#pragma once
// LumHomeScrollTabs: the home screen's paged strip — pages side by side that the player swipes between or reaches
// through the tab row; after a swipe the strip glides on briefly and then snaps to the nearest page.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/pointer_handler.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class HomeScrollTabButton;

class LumHomeScrollTabs : public engine::ui::PointerHandler {
 public:
  struct TabModule {
    engine::ui::RectTransform* content = nullptr;
    HomeScrollTabButton* button = nullptr;
  };
  /// Pixels a release must have moved to count as a swipe.
  static constexpr float kSwipePixels = 30.0f;
  /// Seconds of glide before the snap, and of the snap itself.
  static constexpr float kSnapDelay = 0.2f;
  static constexpr float kSnapSeconds = 0.2f;

  std::vector<TabModule> Tabs;
  /// The strip holding every page.
  engine::ui::RectTransform* ContentParent = nullptr;
  /// The highlight under the selected tab button.
  engine::ui::RectTransform* activeGroup = nullptr;
  engine::ui::RectTransform* tabRect = nullptr;
  float tabScaleWhenActive = 1.0f;

  std::vector<float> snapPos;
  int contentWidth = 0;
  int contentHeight = 0;
  float contentX = 0;
  int selectedTab = -1;
  engine::Vector2 mousePos{};
  bool haveDrag = false;
  /// Raised with the tab index when the selected tab changes.
  engine::Event<int> onTabChanged;

  /// Centres of n pages of width w on a strip centred at 0: x_i = w/2 − (w·n)/2 + i·w.
  static std::vector<float> SnapPositions(int n, int w);
  /// Index of the snap position nearest to x (ties keep the first).
  static int NearestSnapIndex(const std::vector<float>& snaps, float x);
  /// The tab centred when the strip stands at snap index `snapIndex` (the positions are symmetric).
  static int TabOfSnapIndex(int n, int snapIndex) { return n - 1 - snapIndex; }

  /// Haptic tap, then SnapTo(index).
  void ShowTab(int index);
  /// Stops the glide and moves the strip in 0.2 s so that page `index` is centred.
  void SnapTo(int index, bool animate = true);
  /// The strip's position (canvas units).
  float StripX() const;
  /// The page centred now (by the strip's position).
  int CurrentPage() const;
  bool snapping() const { return m_snapping; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool HandlesPress() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const engine::ui::PointerEventData& e) override;
  void OnPointerUp(const engine::ui::PointerEventData& e) override;
  void OnBeginDrag(const engine::ui::PointerEventData& e) override;
  void OnDrag(const engine::ui::PointerEventData& e) override;
  void OnEndDrag(const engine::ui::PointerEventData& e) override;
  std::string TypeName() const override { return "LumHomeScrollTabs"; }

 private:
  void Layout();
  void SetStripX(float x);
  void UpdateButtons();
  void Release(engine::Vector2 position);
  float PixelsToCanvas() const;
  float m_velocity = 0;
  bool m_gliding = false;
  bool m_dragging = false;
  bool m_snapping = false;
};

}  // namespace game
