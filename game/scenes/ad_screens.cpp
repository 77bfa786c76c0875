/*
 * Draws the state of the simulated ad network on a canvas of its own. Build creates the panels
 * once, all hidden, and keeps pointers to the widgets that change. LateUpdate then asks the
 * network each frame what is showing and sets visibility and text from the answer. The buttons
 * only call the network; a panel goes away when a later LateUpdate sees the changed state.
 * LateUpdate relies on the widget pointers that Build sets, so the component has to be created
 * through Build.
 */
#include "game/scenes/ad_screens.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/banner_area.h"
#include "game/ads/lum_admob.h"
#include "game/ads/lum_ads.h"
#include "game/ads/simulated_ad_network.h"
#include "game/services/localize_manager.h"
#include "game/services/lum_game.h"
#include "game/scenes/ui_builder.h"

namespace game {
namespace {

const engine::Color kInk = engine::Color::FromRgba8(40, 44, 60, 255);
const engine::Color kAccent = engine::Color::FromRgba8(66, 133, 244, 255);

std::string KindTitle(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: return LocalizeManager::GetText("ad_kind_interstitial");
    case AdFormat::RewardedVideo: return LocalizeManager::GetText("ad_kind_rewarded_video");
    case AdFormat::AppOpen: return LocalizeManager::GetText("ad_kind_app_open");
    case AdFormat::RewardedInterstitial: return LocalizeManager::GetText("ad_kind_rewarded_interstitial");
    case AdFormat::CollapsibleBanner: return LocalizeManager::GetText("ad_kind_collapsible_banner");
    case AdFormat::RectangleBanner: return LocalizeManager::GetText("ad_kind_medium_rectangle");
    default: return LocalizeManager::GetText("ad_kind_banner");
  }
}

std::string NetworkLine(const std::string& source) {
  return LocalizeManager::GetText("ad_simulated_network", source.empty() ? std::string("Unknow") : source);
}

engine::ui::Text* Line(engine::Transform* parent, const std::string& name, int size, engine::Color color,
                       engine::Vector2 pos, engine::Vector2 box) {
  // The label starts empty: either Localize gives it a key or LateUpdate writes its text. With
  // wrapping off, best fit has to make a long translation fit the box.
  engine::ui::Text* t = UiBuilder::Label(parent, name, "", size, color, {0.5f, 0.5f}, pos, box);
  t->wrap = false;
  t->bestFit = true;
  return t;
}

}  // namespace

SimulatedAdNetwork* AdScreens::Network() {
  LumAds* ads = LumGame::Get<LumAds>();
  if (!ads) return nullptr;
  // Takes the first LumAdmob adapter whose client is the simulated network. dynamic_cast gives
  // null for another type and for a null pointer, so other entries are passed over, and callers
  // treat a null result as nothing to show.
  for (BaseLumAds* a : ads->ListAdsControl)
    if (auto* admob = dynamic_cast<LumAdmob*>(a))
      if (auto* sim = dynamic_cast<SimulatedAdNetwork*>(admob->client())) return sim;
  return nullptr;
}

AdScreens* AdScreens::Build(LumAds* ads) {
  // Above every scene's canvases and the scene fade.
  engine::ui::Canvas* canvas = UiBuilder::Canvas("CanvasAds", 900, ads->transform());
  engine::Transform* root = canvas->transform();
  // The component sits on the canvas object and not on a panel, because the panels are switched
  // off while nothing shows and LateUpdate has to keep running to switch them on.
  auto* screens = canvas->gameObject()->AddComponent<AdScreens>();
  screens->m_ads = ads;

  // The loading cover: a dim veil with a line of text; it takes every tap while up.
  engine::ui::Image* cover = UiBuilder::Panel(root, "AdsLoading", engine::Color(0.02f, 0.03f, 0.08f, 0.72f),
                                              {0.5f, 0.5f}, {}, {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(cover->gameObject());
  engine::ui::Text* wait = Line(cover->transform(), "text", 60, engine::Color::White(), {0, 0}, {800, 120});
  UiBuilder::Localize(wait, "ad_loading");
  cover->gameObject()->SetActive(false);
  ads->groupLoading = cover->gameObject();

  // Bottom banner strip (standard and collapsible), drawn at the height the network gives.
  engine::ui::Image* strip = UiBuilder::Panel(root, "AdBanner", engine::Color::FromRgba8(250, 250, 252, 255),
                                              {0.5f, 0.0f}, {0, 0}, {UiBuilder::kWidth, 168});
  // The strip takes taps itself so that they do not reach what lies under it; the edge and badge
  // panels on it are turned off as targets.
  strip->raycastTarget = true;
  UiBuilder::Panel(strip->transform(), "edge", kAccent, {0.5f, 1.0f}, {0, 0}, {UiBuilder::kWidth, 6})->raycastTarget =
      false;
  UiBuilder::Panel(strip->transform(), "badge", engine::Color::FromRgba8(255, 196, 0, 255), {0.0f, 0.5f}, {24, 0},
                   {140, 64})
      ->raycastTarget = false;
  UiBuilder::Localize(Line(strip->transform(), "badge_text", 36, kInk, {-448, 0}, {130, 56}), "ad_test_badge");
  screens->bannerText = Line(strip->transform(), "text", 40, kInk, {90, 0}, {820, 120});
  screens->banner = strip->gameObject();
  screens->banner->SetActive(false);

  // Medium rectangle, 300 × 250 at the bottom centre.
  engine::ui::Image* rect = UiBuilder::Panel(root, "AdRectangle", engine::Color::FromRgba8(250, 250, 252, 255),
                                             {0.5f, 0.0f}, {0, 200}, {900, 750});
  UiBuilder::Panel(rect->transform(), "head", kAccent, {0.5f, 1.0f}, {0, 0}, {900, 110})->raycastTarget = false;
  UiBuilder::Localize(Line(rect->transform(), "title", 56, engine::Color::White(), {0, 320}, {800, 90}),
                      "ad_test_badge");
  screens->rectangleText = Line(rect->transform(), "text", 44, kInk, {0, 0}, {820, 300});
  screens->rectangle = rect->gameObject();
  screens->rectangle->SetActive(false);

  // The full-screen creative.
  engine::ui::Image* full = UiBuilder::Panel(root, "AdCreative", engine::Color::FromRgba8(18, 22, 34, 255),
                                             {0.5f, 0.5f}, {}, {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(full->gameObject());
  engine::Transform* f = full->transform();
  engine::ui::Image* card = UiBuilder::Panel(f, "card", engine::Color::FromRgba8(246, 247, 250, 255), {0.5f, 0.5f},
                                             {0, 40}, {900, 1200});
  engine::Transform* c = card->transform();
  UiBuilder::Panel(c, "head", kAccent, {0.5f, 1.0f}, {0, 0}, {900, 200})->raycastTarget = false;
  engine::ui::Text* title = Line(c, "title", 96, engine::Color::White(), {0, 500}, {800, 150});
  UiBuilder::Localize(title, "ad_test_badge");
  title->bold = true;
  screens->creativeKind = Line(c, "kind", 66, kInk, {0, 300}, {820, 110});
  screens->creativeKind->bold = true;
  screens->creativeSource = Line(c, "source", 46, kInk, {0, 170}, {820, 90});
  screens->creativePlacement = Line(c, "placement", 46, kInk, {0, 80}, {820, 90});
  screens->countdown = Line(c, "countdown", 170, kAccent, {0, -140}, {600, 240});
  screens->countdown->bold = true;
  screens->rewardNote = Line(c, "reward", 48, kInk, {0, -330}, {820, 100});
  UiBuilder::Panel(c, "bar_back", engine::Color::FromRgba8(214, 218, 228, 255), {0.5f, 0.5f}, {0, -450}, {760, 28})
      ->raycastTarget = false;
  // Same place and size as bar_back, so a fill of 1 covers it entirely. The Filled type set below
  // is what lets LateUpdate cut the bar by fillAmount.
  screens->progress = UiBuilder::Panel(c, "bar_fill", kAccent, {0.5f, 0.5f}, {0, -450}, {760, 28});
  screens->progress->type = engine::ui::ImageType::Filled;
  screens->progress->fillMethod = engine::ui::FillMethod::Horizontal;
  screens->progress->raycastTarget = false;
  // The button hangs on the full-screen panel, not on the card, so it is placed 60 units in from
  // the screen's top right corner.
  screens->close = UiBuilder::Button(f, "btn_ad_close", "button_green", {1.0f, 1.0f}, {-60, -60}, {150, 150}, {},
                                     "X");
  // The network is looked up at click time and nothing is captured, so no pointer can go stale;
  // without a network the click does nothing.
  screens->close->onClick.Subscribe([] {
    if (SimulatedAdNetwork* n = Network()) n->CloseShowing();
  });
  screens->creative = full->gameObject();
  screens->creative->SetActive(false);

  // The consent card: title, the question, two answers, all inside the panel.
  engine::ui::Image* dim = UiBuilder::Panel(root, "AdConsent", engine::Color(0.02f, 0.04f, 0.1f, 0.75f),
                                            {0.5f, 0.5f}, {}, {UiBuilder::kWidth, UiBuilder::kHeight});
  UiBuilder::Stretch(dim->gameObject());
  engine::Transform* d = dim->transform();
  UiBuilder::Image(d, "panel", "panel", {0.5f, 0.5f}, {0, 0}, {900, 1160});
  UiBuilder::Image(d, "header", "panel_header", {0.5f, 0.5f}, {0, 560}, {700, 170});
  engine::ui::Text* head = Line(d, "title", 76, engine::Color::White(), {0, 568}, {640, 140});
  UiBuilder::Localize(head, "ad_consent_title");
  head->bold = true;
  head->outlineWidth = 4;
  head->outlineColor = engine::Color(0, 0, 0, 0.35f);
  // Made with Label directly because Line turns wrapping off, and the question needs several
  // lines.
  engine::ui::Text* body = UiBuilder::Label(d, "text", "", 48, engine::Color::FromRgba8(58, 36, 20, 255),
                                            {0.5f, 0.5f}, {0, 180}, {740, 520});
  UiBuilder::Localize(body, "ad_consent_text");
  body->wrap = true;
  engine::ui::Button* yes =
      UiBuilder::Button(d, "btn_consent_accept", "button_green", {0.5f, 0.5f}, {0, -200}, {600, 160}, {}, " ");
  UiBuilder::Localize(UiBuilder::CaptionOf(yes), "ad_consent_agree");
  engine::ui::Button* no =
      UiBuilder::Button(d, "btn_consent_refuse", "button_yellow", {0.5f, 0.5f}, {0, -380}, {600, 140}, {}, " ");
  UiBuilder::Localize(UiBuilder::CaptionOf(no), "ad_consent_refuse");
  // Neither answer hides the card here. It closes when consentFormShowing turns false and
  // LateUpdate sees it.
  yes->onClick.Subscribe([] {
    if (SimulatedAdNetwork* n = Network()) n->AnswerConsent(true);
  });
  no->onClick.Subscribe([] {
    if (SimulatedAdNetwork* n = Network()) n->AnswerConsent(false);
  });
  screens->consent = dim->gameObject();
  screens->consent->SetActive(false);
  return screens;
}

void AdScreens::LateUpdate() {
  SimulatedAdNetwork* n = Network();
  // Without a network this flag and the ones below come out false, so all four panels are switched
  // off.
  const bool consentUp = n && n->consentFormShowing();
  if (consent->activeSelf() != consentUp) consent->SetActive(consentUp);

  const auto* showing = n ? &n->showing() : nullptr;
  const bool up = showing && showing->has_value();
  if (creative->activeSelf() != up) creative->SetActive(up);
  if (up) {
    const SimulatedAdNetwork::Showing& s = **showing;
    creativeKind->text = KindTitle(s.format);
    creativeSource->text = NetworkLine(s.source);
    creativePlacement->text = LocalizeManager::GetText("ad_placement", s.placement);
    const double left = n->SecondsLeft();
    // Rounded up, so 3.2 s left reads 4 and 0.2 s reads 1; the number 0 is never drawn, since the
    // check mark takes over at 0.
    countdown->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "✓";
    // With 3.2 of 5 s left the bar is at 1 - 0.64 = 0.36. A duration of 0 gives a full bar and
    // avoids the division.
    progress->fillAmount = s.duration > 0 ? static_cast<float>(1.0 - left / s.duration) : 1.0f;
    // For a rewarded ad the note follows rewardEarned, not the clock, so running out of time alone
    // does not announce a reward.
    if (IsRewarded(s.format))
      rewardNote->text = LocalizeManager::GetText(s.rewardEarned ? "ad_reward_earned" : "ad_watch_to_end");
    else
      rewardNote->text = LocalizeManager::GetText(left > 0 ? "ad_ends_soon" : "ad_thanks");
    const bool closable = n->CanClose();
    // The button is updated only while an ad is up. Otherwise its hidden parent hides it, and its
    // own state is set again in the frame the next ad appears.
    if (close->gameObject()->activeSelf() != closable) close->gameObject()->SetActive(closable);
  }

  const SimulatedAdNetwork::BannerView* bottom = nullptr;
  const SimulatedAdNetwork::BannerView* medium = nullptr;
  if (n)
    for (const SimulatedAdNetwork::BannerView* v : n->VisibleBanners()) {
      // One strip serves every format but the rectangle. If several banners of a group are
      // visible, the last in the list is drawn.
      if (v->format == AdFormat::RectangleBanner) medium = v;
      else bottom = v;
    }
  if (banner->activeSelf() != (bottom != nullptr)) banner->SetActive(bottom != nullptr);
  if (bottom) {
    float h = BannerArea::GetBannerHeight(nullptr);
    if (bottom->format == AdFormat::CollapsibleBanner) h *= 2.0f;  // shown opened
    // Axis 1 is the height. It is set on each frame with a bottom banner, so the strip follows the
    // height BannerArea gives, and the 168 from Build is only a starting value.
    engine::ui::RectTransform::Of(banner)->SetSizeWithCurrentAnchors(1, h);
    bannerText->text = KindTitle(bottom->format) + " · " + NetworkLine(bottom->source);
  }
  if (rectangle->activeSelf() != (medium != nullptr)) rectangle->SetActive(medium != nullptr);
  // The line break is written out because the label has wrapping off.
  if (medium) rectangleText->text = KindTitle(AdFormat::RectangleBanner) + "\n" + NetworkLine(medium->source);
}

}  // namespace game
