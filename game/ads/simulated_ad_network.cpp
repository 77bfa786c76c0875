/*
 * Plays an ad server inside the process: a request draws its outcome from one seeded generator,
 * waits in m_pending, and is answered from Update. Initialize has to complete before a load can
 * succeed. A full-screen ad then goes through Load, SetEventHandlers, Show and CloseShowing, while
 * a banner view is created first, then loaded and shown, and Update pays it again at each refresh.
 * Ads and banner views take handles from one counter, so a handle is found in one of the two maps
 * at most. Full-screen ads and the consent form share a cover count that stops game time.
 */
#include "game/ads/simulated_ad_network.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/json/json.h"
#include "engine/render/screen.h"
#include "engine/storage/key_value_store.h"

namespace game {

std::string AdNetworkError::ToJson() const {
  engine::Json j = engine::Json::object();
  j["Code"] = code;
  j["Message"] = message;
  j["Domain"] = domain;
  return engine::JsonDump(j);
}

void SimulatedAdNetwork::Configure(const AdsSettings& settings, uint64_t seed) {
  m_settings = settings;
  m_random.seed(seed);
  m_configured = true;
}

// An earlier Configure call wins, so waking does not overwrite settings that were put in place
// first. A configured seed of 0 means none was chosen: the engine's current seed is then used,
// altered by a constant so the two seeds differ.
void SimulatedAdNetwork::Awake() {
  if (m_configured) return;
  const AdsSettings& s = AdsSettings::Current();
  Configure(s, s.seed != 0 ? static_cast<uint64_t>(s.seed) : engine::Random::CurrentSeed() ^ 0xad5eedULL);
}

// Unscaled time keeps running while FreezeGame holds the time scale at 0. On scaled time an ad's
// countdown would stand still and the ad could never be closed.
double SimulatedAdNetwork::Now() const { return engine::Time::unscaledTime(); }

double SimulatedAdNetwork::Roll() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }

engine::KeyValueStore& SimulatedAdNetwork::Store() const {
  return m_store ? *m_store : engine::KeyValueStore::Default();
}

// Even a delay of 0 goes through the queue, so callers get their answer from Update and not from
// inside their own call. The order number separates entries that fall due at the same moment.
void SimulatedAdNetwork::After(double seconds, std::function<void()> fn) {
  m_pending.push_back({Now() + std::max(0.0, seconds), m_order++, std::move(fn)});
}

void SimulatedAdNetwork::Update() {
  const double now = Now();
  // Due work in the order it falls due (ties in the order it was queued); work queued now waits for a later frame.
  std::vector<Pending> due;
  // Due entries are moved out before any of them runs, because a callback may call After and grow
  // m_pending, which would invalidate this iterator.
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = m_pending.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Pending& p : due) p.fn();

  // The reward comes once the whole creative has played, so an ad closed earlier gives none. The
  // flag is set before the handler runs, so later frames do not grant it again.
  if (m_showing && IsRewarded(m_showing->format) && !m_showing->rewardEarned && SecondsLeft() <= 0) {
    m_showing->rewardEarned = true;
    auto it = m_ads.find(m_showing->ad);
    if (it != m_ads.end() && it->second.handlers.earnedReward) it->second.handlers.earnedReward();
  }
  for (auto& [handle, view] : m_views) {
    if (!view.visible || !view.loaded || now < view.nextPaidAt) continue;
    // A banner that stays on screen is refreshed and earns a new impression.
    view.nextPaidAt = now + m_settings.banner_refresh_seconds;
    if (view.handlers.impression) view.handlers.impression();
    if (view.handlers.paid) view.handlers.paid(DrawPaid(view.format));
  }
}

int SimulatedAdNetwork::ConsentStatus() const { return Store().GetInt(kConsentKey, 0); }

void SimulatedAdNetwork::RequestConsentInfoUpdate(bool, ErrorCallback done) {
  // The answer comes back a little later, as from a server.
  After(0.2, [done = std::move(done)] {
    if (done) done(std::nullopt);
  });
}

// When consent is required only the stored answer 1 allows requests; no answer (0) and a refusal
// (2) both block them.
bool SimulatedAdNetwork::CanRequestAds() const {
  if (!m_settings.consent_required) return true;
  return ConsentStatus() == 1;
}

// A refusal also counts as an answer, so the form does not come back after one. An empty callback
// is replaced by a function that does nothing, because a filled m_consentDismissed is what marks
// the form as being up.
void SimulatedAdNetwork::LoadAndShowConsentFormIfRequired(ErrorCallback dismissed) {
  if (!m_settings.consent_required || ConsentStatus() != 0) {
    After(0, [dismissed = std::move(dismissed)] {
      if (dismissed) dismissed(std::nullopt);
    });
    return;
  }
  // The form stays up until the player answers it (the UI calls AnswerConsent).
  m_consentDismissed = dismissed ? std::move(dismissed) : [](std::optional<AdNetworkError>) {};
  FreezeGame();
}

void SimulatedAdNetwork::AnswerConsent(bool granted) {
  if (!m_consentDismissed) return;
  Store().SetInt(kConsentKey, granted ? 1 : 2);
  // The callback is taken out and the member cleared before the call, so the form already counts
  // as closed and game time is released when the callback runs. The explicit null is needed
  // because a moved-from std::function is not guaranteed to be empty.
  ErrorCallback done = std::move(m_consentDismissed);
  m_consentDismissed = nullptr;
  ThawGame();
  done(std::nullopt);
}

void SimulatedAdNetwork::Initialize(std::function<void(std::map<std::string, bool>)> done) {
  After(0.3, [this, done = std::move(done)] {
    // Set before the callback, so the callback can start loading at once.
    m_initialized = true;
    if (done) done({{kAdapterName, true}});
  });
}

std::string SimulatedAdNetwork::RequestConfigurationJson() const {
  engine::Json j = engine::Json::object();
  j["TagForUnderAgeOfConsent"] = "Unspecified";
  j["MaxAdContentRating"] = "Unspecified";
  j["Network"] = m_settings.network;
  return engine::JsonDump(j);
}

std::string SimulatedAdNetwork::SampleUnitId(AdFormat format) {
  return "sim-sample/" + std::string(AdFormatName(format));
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unitId,
                              std::function<void(AdHandle, std::optional<AdNetworkError>)> done) {
  if (!m_initialized) {
    After(0, [done] { done(0, AdNetworkError{1, "The library is not initialised."}); });
    return;
  }
  // Latency varies from half to one and a half times the setting: 2 seconds gives 1 to 3. The
  // source draw is skipped when no sources are configured, which shifts the later draws of the
  // same seed.
  const AdKindSettings& k = m_settings.Kind(format);
  // Every draw happens now, in request order, so a seed gives the same answers whatever the frame timing.
  const double errorRoll = Roll(), fillRoll = Roll(), latency = k.latency_seconds * (0.5 + Roll());
  const size_t source = m_settings.sources.empty()
                            ? 0
                            : static_cast<size_t>(Roll() * static_cast<double>(m_settings.sources.size())) %
                                  m_settings.sources.size();
  After(latency, [this, format, unitId, errorRoll, fillRoll, source, done, error = k.error_rate, fill = k.fill_rate] {
    // Errors are decided before fill. With an error rate of 0.1 and a fill rate of 0.8, rolls of
    // 0.05 and 0.3 give an internal error, 0.5 and 0.9 give no fill, and 0.5 and 0.3 load the ad.
    if (errorRoll < error) return done(0, AdNetworkError{0, "Internal error."});
    if (fillRoll >= fill) return done(0, AdNetworkError{3, "No fill."});
    // Handles start at 1, which leaves 0 to stand for a failed load.
    const AdHandle h = m_next++;
    Ad& ad = m_ads[h];
    ad.format = format;
    ad.unitId = unitId;
    ad.source = m_settings.sources.empty() ? std::string() : m_settings.sources[source];
    ad.loadedAt = Now();
    done(h, std::nullopt);
  });
}

// An ad can be shown once, and only while its age is strictly below the expiry: with 3600 seconds,
// an age of 3599 passes and 3600 does not.
bool SimulatedAdNetwork::CanShowAd(AdHandle h) const {
  auto it = m_ads.find(h);
  if (it == m_ads.end() || it->second.used) return false;
  return Now() - it->second.loadedAt < m_settings.network_expiry_seconds;
}

void SimulatedAdNetwork::SetEventHandlers(AdHandle h, AdEventHandlers handlers) {
  if (auto it = m_ads.find(h); it != m_ads.end()) it->second.handlers = std::move(handlers);
  else if (auto v = m_views.find(h); v != m_views.end()) v->second.handlers = std::move(handlers);
}

// An unknown handle is ignored without any callback. The other refusals reach failedToShow through
// the queue, and the ad is looked up again then because it may have been destroyed meanwhile.
void SimulatedAdNetwork::Show(AdHandle h, const std::string& placement) {
  auto it = m_ads.find(h);
  if (it == m_ads.end()) return;
  Ad& ad = it->second;
  auto fail = [this, h](AdNetworkError e) {
    After(0, [this, h, e] {
      auto a = m_ads.find(h);
      if (a != m_ads.end() && a->second.handlers.failedToShow) a->second.handlers.failedToShow(e);
    });
  };
  if (m_showing) return fail({4, "Another full-screen ad is showing."});
  if (!CanShowAd(h)) return fail({5, "The ad has expired or was already shown."});
  ad.used = true;
  const AdKindSettings& k = m_settings.Kind(ad.format);
  // The close delay is capped at the duration: 5 of 30 seconds stays 5, but 40 of 30 becomes 30,
  // so the close button never waits beyond the end of the creative.
  m_showing = Showing{ad.format, h, placement, ad.source, ad.unitId, Now(), k.duration_seconds,
                      std::min(k.closable_after_seconds, k.duration_seconds), false};
  FreezeGame();
  // The value is drawn at the show itself and carried into the queued callback, which keeps the
  // draw in request order.
  const AdPaidEvent paid = DrawPaid(ad.format);
  After(0, [this, h, paid] {
    auto a = m_ads.find(h);
    if (a == m_ads.end()) return;
    AdEventHandlers& e = a->second.handlers;
    if (e.opened) e.opened();
    if (e.impression) e.impression();
    if (e.paid) e.paid(paid);
  });
}

// Only the first cover saves the time scale; a second would save the 0 set by the first. With an
// ad over the consent form the count goes 1, 2, and time resumes when it is back at 0.
void SimulatedAdNetwork::FreezeGame() {
  if (m_covers++ > 0) return;
  m_frozenTimeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
}

void SimulatedAdNetwork::ThawGame() {
  if (m_covers == 0 || --m_covers > 0) return;
  engine::Time::SetTimeScale(m_frozenTimeScale);
}

void SimulatedAdNetwork::OnDestroy() {
  // Dropping the count to 1 makes a single thaw restore the time scale however many covers were
  // up, so the game is not left frozen when the component goes away.
  if (m_covers > 0) {
    m_covers = 1;
    ThawGame();
  }
}

double SimulatedAdNetwork::SecondsLeft() const {
  if (!m_showing) return 0;
  return std::max(0.0, m_showing->duration - (Now() - m_showing->startedAt));
}

bool SimulatedAdNetwork::CanClose() const {
  return m_showing && Now() - m_showing->startedAt >= m_showing->closableAfter;
}

bool SimulatedAdNetwork::CloseShowing() {
  if (!CanClose()) return false;
  const AdHandle h = m_showing->ad;
  // The ad is cleared and time released before the closed handler runs, so that handler can show
  // another ad without being refused because of this one.
  m_showing.reset();
  ThawGame();
  auto it = m_ads.find(h);
  if (it != m_ads.end() && it->second.handlers.closed) it->second.handlers.closed();
  return true;
}

void SimulatedAdNetwork::ClickShowing() {
  if (!m_showing) return;
  auto it = m_ads.find(m_showing->ad);
  if (it != m_ads.end() && it->second.handlers.click) it->second.handlers.click();
}

// A call refused here is not remembered: the entry stays until Destroy is called again after the
// close. The closing step still needs it to find the handlers.
void SimulatedAdNetwork::Destroy(AdHandle h) {
  // An ad on screen stays until it is closed.
  if (m_showing && m_showing->ad == h) return;
  m_ads.erase(h);
}

AdResponseInfo SimulatedAdNetwork::ResponseInfo(AdHandle h) const {
  AdResponseInfo info;
  const std::string* source = nullptr;
  if (auto it = m_ads.find(h); it != m_ads.end()) source = &it->second.source;
  if (auto it = m_views.find(h); it != m_views.end()) source = &it->second.source;
  if (!source || source->empty()) return info;
  info.hasLoadedAdapter = true;
  info.adSourceName = *source;
  info.extras = {{"mediation_group_name", "simulated_default"}};
  return info;
}

// The setting is scaled by 0.5 to 1.5. An eCPM of 10 with a roll of 0.5 gives 10 * 1.0 * 1000 =
// 10000 micros, or 0.01 USD.
AdPaidEvent SimulatedAdNetwork::DrawPaid(AdFormat format) {
  // eCPM is per thousand impressions: one impression is eCPM / 1000 USD, i.e. eCPM * 1000 micros.
  const double value = m_settings.Kind(format).ecpm * (0.5 + Roll());
  return {static_cast<int64_t>(std::llround(value * 1000.0)), "ESTIMATED", "USD"};
}

AdHandle SimulatedAdNetwork::CreateBannerView(AdFormat format, const std::string& unitId) {
  const AdHandle h = m_next++;
  BannerView& v = m_views[h];
  v.format = format;
  v.unitId = unitId;
  return h;
}

void SimulatedAdNetwork::LoadBannerView(AdHandle h, const std::map<std::string, std::string>&, ErrorCallback done) {
  auto it = m_views.find(h);
  if (it == m_views.end() || !m_initialized) {
    After(0, [done] {
      if (done) done(AdNetworkError{1, "No banner view, or the library is not initialised."});
    });
    return;
  }
  const AdKindSettings& k = m_settings.Kind(it->second.format);
  const double errorRoll = Roll(), fillRoll = Roll(), latency = k.latency_seconds * (0.5 + Roll());
  const size_t source = m_settings.sources.empty()
                            ? 0
                            : static_cast<size_t>(Roll() * static_cast<double>(m_settings.sources.size())) %
                                  m_settings.sources.size();
  it->second.loading = true;
  After(latency, [this, h, errorRoll, fillRoll, source, done, error = k.error_rate, fill = k.fill_rate] {
    auto v = m_views.find(h);
    // A view destroyed while its load was under way ends here, and its callback is not called.
    if (v == m_views.end()) return;
    v->second.loading = false;
    // Both failures leave loaded and source as they were, so a view filled by an earlier load
    // keeps its banner.
    if (errorRoll < error) return done(AdNetworkError{0, "Internal error."});
    if (fillRoll >= fill) return done(AdNetworkError{3, "No fill."});
    v->second.loaded = true;
    v->second.source = m_settings.sources.empty() ? std::string() : m_settings.sources[source];
    // Makes the first impression due at once, so a view that is already visible does not wait a
    // refresh interval for it.
    v->second.nextPaidAt = Now();
    done(std::nullopt);
  });
}

void SimulatedAdNetwork::ShowBannerView(AdHandle h) {
  auto it = m_views.find(h);
  if (it == m_views.end() || it->second.visible) return;
  it->second.visible = true;
  // A later due time survives hiding and showing. If the next payment is due at 130, showing again
  // at 110 keeps 130, while showing at 150 moves it to 150, so toggling a banner earns nothing
  // extra.
  it->second.nextPaidAt = std::max(it->second.nextPaidAt, Now());
}

void SimulatedAdNetwork::HideBannerView(AdHandle h) {
  if (auto it = m_views.find(h); it != m_views.end()) it->second.visible = false;
}

void SimulatedAdNetwork::DestroyBannerView(AdHandle h) { m_views.erase(h); }

// The map is sorted by handle and handles only grow, which gives creation order. The pointers lead
// into m_views and are valid only until their view is destroyed.
std::vector<const SimulatedAdNetwork::BannerView*> SimulatedAdNetwork::VisibleBanners() const {
  std::vector<const BannerView*> out;
  for (const auto& [h, v] : m_views)
    if (v.visible && v.loaded) out.push_back(&v);
  return out;
}

// Every format except the rectangle uses the plain banner height. A height of 50 on a screen 1080
// pixels wide gives 50 * 1080 / 360 = 150 pixels.
float SimulatedAdNetwork::BannerHeightPixels(AdFormat format) const {
  const double dp = format == AdFormat::RectangleBanner ? m_settings.rectangle_height_dp : m_settings.banner_height_dp;
  // A phone screen is 360 density-independent pixels wide.
  return static_cast<float>(dp * engine::Screen::width() / 360.0);
}

}  // namespace game
