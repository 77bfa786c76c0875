/*
 * Forwards the height query to BannerArea and leaves the LumAds argument unread.
 */
#include "game/ads/lum_ads_extensions.h"

#include "game/ads/banner_area.h"

namespace game {

float LumAdsExtensions::GetBannerHeight(const LumAds*, const engine::ui::Canvas* canvasScaler) {
  return BannerArea::GetBannerHeight(canvasScaler);
}

}  // namespace game
