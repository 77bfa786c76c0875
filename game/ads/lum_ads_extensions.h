#pragma once
// LumAdsExtensions: the banner height for layouts that are not a BannerArea (the home tabs, spacers).

namespace engine::ui {
class Canvas;
}

namespace game {

class LumAds;

class LumAdsExtensions {
 public:
  /// The bottom banner's height in the canvas's reference units, measured afresh (`ads` is not used).
  static float GetBannerHeight(const LumAds* ads, const engine::ui::Canvas* canvasScaler);
};

}  // namespace game
