#pragma once
// BannerArea: a layout element at the bottom of a screen that takes the bottom banner's height, so the screen's
// own controls (placed in `lifted`) sit above the banner and the world view shrinks to keep every hole in sight.
// It reserves nothing when ads are off or removed.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

class BannerArea : public engine::Component {
 public:
  static inline BannerArea* instance = nullptr;
  /// The canvas of the screen (its reference resolution converts pixels to canvas units).
  engine::ui::Canvas* canvasScaler = nullptr;
  /// Controls moved up by the banner's height (their anchored y at Start is their place with no banner).
  std::vector<engine::ui::RectTransform*> lifted;
  /// Asks for the bottom banner while this area is on screen (and hides it when the area goes).
  bool showBanner = true;

  /// 15 % of the screen height, pixels.
  static float DefaultBannerHeight();
  /// The banner's height in the canvas's reference units; DefaultBannerHeight when no network can measure it.
  static float GetBannerHeight(const engine::ui::Canvas* canvasScaler);
  /// Pixels to reference units: divided by the smaller of the two screen-to-reference ratios.
  static float ToReferenceUnits(float px, float screenW, float screenH, engine::Vector2 reference);
  /// Share of the screen height the area holds now (0 when it reserves nothing); the camera keeps the world out
  /// of it.
  static float ReservedScreenFraction();

  /// Height the area takes now, reference units.
  float height() const { return m_height; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "BannerArea"; }

 private:
  void Apply(float height);
  float m_height = -1;
  uint64_t m_loadedHandle = 0;
  std::vector<float> m_baseY;
};

}  // namespace game
