/*
 * Keeps room for the bottom banner in a screen's layout and asks for the banner while the area
 * lives. Start records where the lifted controls stand, Apply sets the area's height and moves
 * those controls, and Update applies a new height when the wanted one changes. The height is
 * measured through the network client of the first adapter that has one. The camera side reads the
 * result as a share of the screen from ReservedScreenFraction.
 */
#include "game/ads/banner_area.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/lum_admob.h"
#include "game/ads/lum_ads.h"
#include "game/ads/lum_ads_event_listener.h"
#include "game/services/lum_game.h"

namespace game {
namespace {
AdNetworkClient* Client() {
  LumAds* ads = LumGame::Get<LumAds>();
  if (!ads) return nullptr;
  for (BaseLumAds* a : ads->ListAdsControl)
    if (auto* admob = dynamic_cast<LumAdmob*>(a); admob && admob->client()) return admob->client();
  return nullptr;
}
bool BannersPossible() { return LumGame::Get<LumAds>() && LumAds::AdsEnabled() && !LumAds::IsRemoveAds(); }
}  // namespace

float BannerArea::DefaultBannerHeight() { return static_cast<float>(engine::Screen::height()) * 15.0f / 100.0f; }

// A 1440x3200 screen with a 1080x1920 reference has ratios 1.33 and 1.67; the width's is smaller,
// so 168 px becomes 168 * 1080 / 1440 = 126 units. A size of zero or less returns px unchanged and
// avoids the division.
float BannerArea::ToReferenceUnits(float px, float w, float h, engine::Vector2 ref) {
  if (w <= 0 || h <= 0 || ref.x <= 0 || ref.y <= 0) return px;
  if (w / ref.x > h / ref.y) return px / (h / ref.y);
  return px * ref.x / w;
}

float BannerArea::GetBannerHeight(const engine::ui::Canvas* canvas) {
  AdNetworkClient* client = Client();
  if (!client) return DefaultBannerHeight();
  // A measuring view that is never loaded: only its height is asked for.
  const AdHandle view = client->CreateBannerView(AdFormat::Banner, "");
  const float px = client->BannerHeightPixels(AdFormat::Banner);
  // Update measures on each frame while banners are possible, so a view left behind here would
  // pile up.
  client->DestroyBannerView(view);
  const engine::Vector2 ref = canvas ? canvas->referenceResolution : engine::Vector2{1080, 1920};
  return ToReferenceUnits(px, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                          ref);
}

float BannerArea::ReservedScreenFraction() {
  // m_height is -1 until Start has run, which counts as nothing reserved.
  if (!instance || instance->m_height <= 0 || !instance->canvasScaler) return 0;
  const float refH = instance->canvasScaler->referenceResolution.y;
  const float refW = instance->canvasScaler->referenceResolution.x;
  // The canvas matches the width: its visible height in units is the screen's aspect times the reference width.
  const float visibleH = refW * static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  // On a 1080x2160 screen with a reference width of 1080, 2160 units are visible, so a height of
  // 216 gives 0.1.
  return instance->m_height / (visibleH > 0 ? visibleH : refH);
}

void BannerArea::Start() {
  instance = this;
  // Must come before Apply moves anything. Null entries get a 0 so that m_baseY and lifted keep
  // the same indices.
  for (engine::ui::RectTransform* r : lifted) m_baseY.push_back(r ? r->anchoredPosition().y : 0);
  Apply(BannersPossible() ? GetBannerHeight(canvasScaler) : 0);
  if (!showBanner) return;
  if (LumAds* ads = LumGame::Get<LumAds>()) ads->ShowBanner();
  // The network may start later (consent, first start): ask again once a banner has loaded.
  m_loadedHandle = LumAdsEventListener::OnBannerLoadedAction.Subscribe([] {
    if (LumAds* ads = LumGame::Get<LumAds>()) ads->ShowBanner();
  });
}

void BannerArea::Update() {
  // A purchase that removes ads, or the network arriving later, changes the room needed.
  const float want = BannersPossible() ? GetBannerHeight(canvasScaler) : 0;
  if (want != m_height) Apply(want);
}

void BannerArea::OnDestroy() {
  if (instance == this) instance = nullptr;
  // The handle is set only when this area asked for a banner, so an area with showBanner off does
  // not hide one that another asked for.
  if (m_loadedHandle) {
    LumAdsEventListener::OnBannerLoadedAction.Unsubscribe(m_loadedHandle);
    if (LumAds* ads = LumGame::Get<LumAds>()) ads->HideBanner();
  }
}

void BannerArea::Apply(float h) {
  m_height = h;
  if (auto* rect = engine::ui::RectTransform::Of(gameObject())) rect->SetSizeWithCurrentAnchors(1, h);
  for (size_t i = 0; i < lifted.size(); ++i) {
    if (!lifted[i]) continue;
    engine::Vector2 p = lifted[i]->anchoredPosition();
    // Counted from the recorded place and not the current one, so repeated calls do not add up.
    p.y = m_baseY[i] + h;
    lifted[i]->SetAnchoredPosition(p);
  }
}

}  // namespace game
