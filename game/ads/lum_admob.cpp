/*
 * Takes one ad network client through consent, start, loading, showing and reloading, and turns
 * its callbacks into the game's ad events. Awake asks for consent; Initialize waits for it, starts
 * the network and then sets Inited, without which no load goes out. The full-screen kinds share
 * one path of loading, event handling and closing, with SlotOf supplying the members and events of
 * each. Banners instead use views kept by handle, which are loaded, hidden and shown. Client
 * callbacks go through NextFrame, so game code runs outside the client's own call.
 */
#include "game/ads/lum_admob.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/routine/routines.h"
#include "game/ads/ads_settings.h"
#include "game/ads/lum_ads.h"
#include "game/ads/lum_ads_event_listener.h"
#include "game/ads/simulated_ad_network.h"
#include "game/profile/game_manager.h"
#include "game/services/execute_in_update.h"
#include "game/services/log_manager.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_game.h"

namespace game {

using L = LumAdsEventListener;

// What differs between the four full-screen kinds.
struct LumAdmob::Slot {
  // The reference fields lead to the adapter's own members and to static times and events. Writing
  // s.ad or s.loading therefore changes the adapter itself, and a Slot must not outlive it.
  AdFormat format;
  bool& enable;
  bool& loading;
  AdsUnit& unit;
  DateTime& lastLoaded;
  AdHandle& ad;
  DateTime& lastShow;
  // Set for the interstitial and the app-open ad: a player with ads removed gets no loads of them.
  // The two rewarded kinds leave it false and stay available.
  bool removalStops;
  // Makes Ready apply the age limit. It is false for the app-open ad, whose age is left to the
  // client's CanShowAd.
  bool expires;
  // Logged when Ready finds the ad too old. The rewarded interstitial expires without an event.
  std::optional<EventName> expiryEvent;
  const char* loadError;
  const char* requestText;
  L::Plain& show;
  L::Plain& loaded;
  L::Plain& impression;
  L::Plain& click;
  L::Error& failedToLoad;
  L::Error& failedToShow;
  L::Paid& paid;
};

// The values are matched to the fields by position, so the order here must follow the struct; two
// swapped bools or two swapped events of one type would still compile. A format that is not listed
// falls to the interstitial, so callers must pass full-screen kinds only.
LumAdmob::Slot LumAdmob::SlotOf(AdFormat f) {
  switch (f) {
    case AdFormat::RewardedVideo:
      return {f, EnableRewardVideo, isLoadingRewardVideo, RewardVideoID, LastTimeRewardVideoLoaded, _rewardVideo,
              LumAds::LastTimeShowRewardVideo, false, true, EventName::VideoReward_Expired,
              "Reward ad failed to load an ad with error : ", "Request Reward On User Action",
              L::OnRewardVideoShowAction, L::OnRewardVideoLoadedAction, L::OnRewardVideoImpressionAction,
              L::OnRewardVideoClickAction, L::OnRewardVideoFailedToLoadAction, L::OnRewardVideoFailedToShowAction,
              L::OnRewardVideoPaidAction};
    case AdFormat::AppOpen:
      return {f, EnableAppOpen, isLoadingAppOpen, AppOpenID, LastTimeAppOpenLoaded, _appOpen,
              LumAds::LastTimeShowAppOpenAd, true, false, std::nullopt,
              "app open ad failed to load an ad with error : ", "Request App Open On User Action",
              L::OnAppOpenShowAction, L::OnAppOpenLoadedAction, L::OnAppOpenImpressionAction, L::OnAppOpenClickAction,
              L::OnAppOpenFailedToLoadAction, L::OnAppOpenFailedToShowAction, L::OnAppOpenPaidAction};
    case AdFormat::RewardedInterstitial:
      return {f, EnableRewardedInterstitial, isLoadingRewardedInter, RewardedInterstitialID,
              LastTimeRewardedInterstitialLoaded, _rewardedInterstitial, LumAds::LastTimeShowRewardedInterstitial,
              false, true, std::nullopt, "rewardedInterstitial ad failed to load an ad with error : ",
              "Request Rewarded Ads On User Action", L::OnRewardedInterstitialShowAction,
              L::OnRewardedInterstitialLoadedAction, L::OnRewardedInterstitialImpressionAction,
              L::OnRewardedInterstitialClickAction, L::OnRewardedInterstitialFailedToLoadAction,
              L::OnRewardedInterstitialFailedToShowAction, L::OnRewardedInterstitialPaidAction};
    default:
      return {AdFormat::Interstitial, EnableInterstitial, isLoadingInterstitial, InterstitialID,
              LastTimeInterstitialLoaded, _interstitial, LumAds::LastTimeShowInterstitial, true, true,
              EventName::Interstitial_Expired, "interstitial ad failed to load an ad with error : ",
              "Request inter On User Action", L::OnInterstitialShowAction, L::OnInterstitialLoadedAction,
              L::OnInterstitialImpressionAction, L::OnInterstitialClickAction, L::OnInterstitialFailedToLoadAction,
              L::OnInterstitialFailedToShowAction, L::OnInterstitialPaidAction};
  }
}

// The functions passed in mostly capture this, so the component's life token is tested just before
// the call and fn is dropped if the component has gone since. The token is held weakly, so a
// waiting call does not extend that life.
void LumAdmob::NextFrame(std::function<void()> fn) {
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  ExecuteInUpdate::ExecuteInNextFrame([alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

// ---- creation, consent, start ----

void LumAdmob::Awake() {
  Inited = false;
  Network = AdsNetwork::admob;
  // A client that is already set is kept; otherwise the simulated one on the same object is used,
  // or added if there is none.
  if (!m_client) {
    auto* sim = gameObject()->GetComponent<SimulatedAdNetwork>();
    if (!sim) sim = gameObject()->AddComponent<SimulatedAdNetwork>();
    m_client = sim;
  }
  // The live units shipped with the build come from the settings.
  const AdsSettings& s = AdsSettings::Current();
  // Both platforms get the same identifier, so the result of ID does not depend on the platform
  // until a configuration replaces one of them.
  auto ship = [&](AdsUnit& u, AdFormat f) { u.Android = u.IOS = s.Kind(f).unit_id; };
  ship(BannerID, AdFormat::Banner);
  ship(CollapsibleBannerID, AdFormat::CollapsibleBanner);
  ship(rectangleBannerId, AdFormat::RectangleBanner);
  ship(InterstitialID, AdFormat::Interstitial);
  ship(RewardVideoID, AdFormat::RewardedVideo);
  ship(AppOpenID, AdFormat::AppOpen);
  ship(RewardedInterstitialID, AdFormat::RewardedInterstitial);
  if (!s.enabled) return;  // ads off: no consent form, no network
  m_client->RequestConsentInfoUpdate(false, [this](std::optional<AdNetworkError> e) {
    NextFrame([this, e] { OnConsentInfoUpdated(e); });
  });
  // Read at once, without waiting for the answer to the request above: if the client already
  // allows ads, the routine in Initialize need not wait for the form.
  canRequestAds = m_client->CanRequestAds();
  LogManager::Log(std::string("Can Request Ads: ") + (canRequestAds ? "True" : "False"));
}

void LumAdmob::OnConsentInfoUpdated(std::optional<AdNetworkError> error) {
  // Without consent information the form is not offered. The client's present answer still
  // decides, so a failed update does not by itself block ads.
  if (error) {
    canRequestAds = m_client->CanRequestAds();
    engine::Log::Error(error->message);
    return;
  }
  canRequestAds = m_client->CanRequestAds();
  LogManager::Log(std::string("Can request ads: ") + (canRequestAds ? "True" : "False"));
  m_client->LoadAndShowConsentFormIfRequired([this](std::optional<AdNetworkError> e) {
    // The form may have changed the answer, so it is read again even after an error. If it is
    // still false, the routine in Initialize goes on waiting and no ad is requested.
    NextFrame([this, e] {
      if (e) engine::Log::Error(e->message);
      canRequestAds = m_client->CanRequestAds();
      if (!canRequestAds) engine::Log::Info("ads: consent refused; the ad network is not started");
    });
  });
}

void LumAdmob::Initialize(bool isTest, const Ads_Config& config) {
  IsTest = isTest;
  ads_Config = config;
  LogManager::Log("Config ads Ids");
  // Identifiers are set before the network starts, since a banner view takes its identifier when
  // it is created and a full-screen ad when its load is sent.
  ApplyBannerIds();
  ApplyFullScreenIds();
  // In test mode ID returns the sample identifiers, and SetAdId does not touch those, so a later
  // remote configuration cannot bring live units into a test session.
  if (IsTest) {
    for (auto [unit, format] : {std::pair{&BannerID, AdFormat::Banner}, {&rectangleBannerId, AdFormat::Banner},
                                {&CollapsibleBannerID, AdFormat::CollapsibleBanner},
                                {&InterstitialID, AdFormat::Interstitial}, {&RewardVideoID, AdFormat::RewardedVideo},
                                {&AppOpenID, AdFormat::AppOpen},
                                {&RewardedInterstitialID, AdFormat::RewardedInterstitial}}) {
      unit->IsTest = true;
      unit->Android_Test = unit->IOS_Test = SimulatedAdNetwork::SampleUnitId(format);
    }
  }
  // The lambda captures nothing and takes the adapter as a parameter. A coroutine keeps its
  // parameters in its own frame, while captures would die with this temporary lambda, before the
  // first wait is over.
  engine::Routines::Start(this, [](LumAdmob* self) -> engine::Routine {
    engine::WaitUntil consent{[self] { return self->canRequestAds; }};
    co_await consent;
    LumAds::onTCFConsentSuccess.Raise();
    self->m_client->Initialize([self](std::map<std::string, bool> adapters) {
      self->NextFrame([self, adapters] {
        if (self->IsTest) LogManager::Log("Response là " + self->m_client->RequestConfigurationJson());
        for (const auto& [name, ready] : adapters)
          LogManager::Log("Adapter: " + name + (ready ? " is initialized." : " not ready."));
        // Must be set before InitAll, because the load functions return at once while it is false.
        self->Inited = true;
        self->InitAll();
      });
    });
  }(this));
}

void LumAdmob::OnRemoteConfigFetched(const Ads_Config& config) {
  LogManager::Log("Fetch Complete and config ads ids");
  ads_Config = config;
  // Comes before the Init calls below, which create their views with the identifiers set here.
  ApplyBannerIds();
  // With both kinds disabled, or ads removed, neither is switched on. Otherwise the configuration
  // picks one and disables the other, and the chosen kind gets a fresh view.
  if ((EnableRectangleBanner || EnableCollapsibleBanner) && !AdsRemoved()) {
    if (config.banner.enable_collapsible) {
      EnableRectangleBanner = false;
      EnableCollapsibleBanner = true;
      InitCollapsibleBanner();
    } else {
      EnableCollapsibleBanner = false;
      EnableRectangleBanner = true;
      InitRectangleBanner();
    }
  }
  ApplyFullScreenIds();
}

// An empty entry keeps the identifier already in place, so a partial configuration does not wipe
// the units that came from the settings.
void LumAdmob::ApplyBannerIds() {
  if (!ads_Config.banner.banner_id.empty()) BannerID.SetAdId(ads_Config.banner.banner_id);
  if (!ads_Config.banner.bigbanner_id.empty()) rectangleBannerId.SetAdId(ads_Config.banner.bigbanner_id);
  if (!ads_Config.banner.collapsiblebanner_id.empty())
    CollapsibleBannerID.SetAdId(ads_Config.banner.collapsiblebanner_id);
}

void LumAdmob::ApplyFullScreenIds() {
  if (!ads_Config.interstitial.main_ads_id.empty()) InterstitialID.SetAdId(ads_Config.interstitial.main_ads_id);
  if (!ads_Config.rewarded.rewarded_id.empty()) RewardVideoID.SetAdId(ads_Config.rewarded.rewarded_id);
  if (!ads_Config.open_ads.openads_id.empty()) AppOpenID.SetAdId(ads_Config.open_ads.openads_id);
  if (!ads_Config.rewarded_inter.rewarded_inter_id.empty())
    RewardedInterstitialID.SetAdId(ads_Config.rewarded_inter.rewarded_inter_id);
  // Runs last because it may replace the main interstitial identifier written above.
  ApplyEarlyLevelRule();
}

// Gives players at low levels a separate interstitial unit. With level_change_ads_id at 5, levels
// 0 to 4 take sub_ads_id, and from 5 on the identifier is left as it stands. Before the profile is
// loaded the level counts as 0, so the early unit applies.
void LumAdmob::ApplyEarlyLevelRule() {
  const Inter_Ad_Config& c = ads_Config.interstitial;
  const int level = GameManager::IsLoaded() ? GameManager::dataSave().level : 0;
  if (c.on && level < c.level_change_ads_id && !c.sub_ads_id.empty()) InterstitialID.SetAdId(c.sub_ads_id);
}

// ---- paid impressions ----

LumAdsAdValue LumAdmob::MakeValue(AdHandle ad, AdFormat format, ActionShowAds placement, const std::string& unitId,
                                  const AdPaidEvent& paid) const {
  LumAdsAdValue v;
  const AdResponseInfo info = m_client->ResponseInfo(ad);
  v.Network = info.hasLoadedAdapter ? info.adSourceName : "Unknow";
  // A missing key gives an empty string, so the mediation fields are blank when the response has
  // no such data.
  auto extra = [&](const char* key) {
    auto it = info.extras.find(key);
    return it == info.extras.end() ? std::string() : it->second;
  };
  v.mediationGroupName = extra("mediation_group_name");
  v.mediationABTestName = extra("mediation_ab_test_name");
  v.mediationABTestVariant = extra("mediation_ab_test_variant");
  // Micros are millionths of the currency unit: 12500 here becomes about 0.0125 in Value. The
  // integer is passed on as well, since it carries no rounding.
  v.Valuemicros = paid.valueMicros;
  // Single precision, as the network's own conversion gives it.
  v.Value = static_cast<double>(static_cast<float>(paid.valueMicros) / 1000000.0f);
  v.Precision = paid.precision;
  v.CurrencyCode = paid.currencyCode;
  v.actionShowAds = placement;
  v.Ad_Format = std::string(AdFormatText(format));
  v.Mediation_Platform = AdsNetwork::admob;
  v.UnitID = unitId;
  return v;
}

// ---- full-screen kinds ----

bool LumAdmob::Ready(AdFormat f) {
  // Handle 0 means that no ad is held. The client is asked as well, because holding a handle does
  // not prove that the ad can still be shown.
  Slot s = SlotOf(f);
  if (s.ad == 0 || !m_client->CanShowAd(s.ad)) return false;
  if (s.expires) {
    const double age =
        static_cast<double>(LumAds::Now() - s.lastLoaded) / static_cast<double>(DateTime::kTicksPerSecond);
    // An ad exactly at the limit still counts as ready. An expired one stays in its slot until the
    // next load destroys it, so the event is logged again on each call made before then.
    if (age > kExpirySeconds) {
      if (s.expiryEvent) LumAnalytics::LogEvent(*s.expiryEvent);
      return false;
    }
  }
  return true;
}

void LumAdmob::LoadInterstitial() {
  // Done before the load because the profile, and with it the level, may not have been loaded when
  // the identifiers were first set.
  ApplyEarlyLevelRule();
  LoadFullScreen(AdFormat::Interstitial);
}

void LumAdmob::LoadFullScreen(AdFormat f) {
  Slot s = SlotOf(f);
  // The loading flag keeps one request per kind in flight. A call that fails a test here is
  // dropped, not queued.
  if (!Inited || !s.enable || s.loading || (s.removalStops && AdsRemoved())) return;
  // An ad already held is given up even if it could still be shown. Callers that want to keep a
  // good one go through Request, which tests Ready first.
  if (s.ad) {
    m_client->Destroy(s.ad);
    s.ad = 0;
  }
  s.loading = true;
  m_client->Load(f, s.unit.ID(), [this, f](AdHandle ad, std::optional<AdNetworkError> error) {
    NextFrame([this, f, ad, error] {
      // The slot is looked up again because the one above is a local that has gone by the time the
      // answer arrives.
      Slot s = SlotOf(f);
      s.loading = false;
      // A failed load is not repeated here: the slot stays empty and the flag is clear, so a later
      // request can try again. Listeners hear of the failure only in test mode.
      if (error) {
        LogManager::Log(s.loadError + error->message);
        if (IsTest) s.failedToLoad.Raise(LumAdsAdError{error->ToJson()});
        return;
      }
      s.lastLoaded = LumAds::Now();
      // The handle is stored before RegisterFullScreen, which reads it from the slot, and the
      // handlers are in place before listeners of the loaded event can ask for a show.
      s.ad = ad;
      RegisterFullScreen(f);
      s.loaded.Raise();
    });
  });
}

// Leaves a ready ad alone, and otherwise loads a new one in place of a missing or expired ad.
void LumAdmob::Request(AdFormat f) {
  Slot s = SlotOf(f);
  if (Ready(f) || (s.removalStops && AdsRemoved())) return;
  LogManager::Log(s.requestText);
  LoadFullScreen(f);
}

void LumAdmob::RegisterFullScreen(AdFormat f) {
  // Kept by value for the paid handler: by the time revenue is reported the slot may be empty or
  // hold the next ad, and the response details must come from the ad that earned it.
  const AdHandle ad = SlotOf(f).ad;
  if (!ad) return;
  AdEventHandlers h;
  h.paid = [this, f, ad](const AdPaidEvent& paid) {
    NextFrame([this, f, ad, paid] {
      Slot s = SlotOf(f);
      // App-open revenue is reported under one fixed placement. The other kinds use the placement
      // stored by the latest show.
      const ActionShowAds placement = f == AdFormat::AppOpen ? ActionShowAds::BackToGame : ActionShowAdsName;
      LumAdsAdValue v = MakeValue(ad, f, placement, s.unit.ID(), paid);
      if (IsTest && f == AdFormat::Interstitial) LogManager::Log("OnPaidInterStitial " + v.Network);
      s.paid.Raise(v);
    });
  };
  h.impression = [this, f] {
    NextFrame([this, f] {
      // The rewarded video's impression callback is never raised.
      if (f != AdFormat::RewardedVideo) SlotOf(f).impression.Raise();
    });
  };
  h.click = [this, f] { NextFrame([this, f] { SlotOf(f).click.Raise(); }); };
  h.opened = [this, f] {
    NextFrame([this, f] {
      // Set here as well as before most shows; for the app-open ad, whose show function does not
      // set it, this is the place where it happens.
      if (LumAds* ads = LumGame::Get<LumAds>()) ads->LockAppOpenAds = true;
      SlotOf(f).show.Raise();
    });
  };
  // Only notes that a reward is due and raises the event. The caller's callback waits for
  // OnFullScreenClosed, which reads the flag, so this must be handled before the close.
  h.earnedReward = [this, f] {
    NextFrame([this, f] {
      if (f == AdFormat::RewardedVideo) {
        canRewardByVideo = true;
        L::OnRewardVideoRewardAction.Raise();
      } else if (f == AdFormat::RewardedInterstitial) {
        canRewardByRewardedInterstitial = true;
        L::OnRewardedInterstitialRewardAction.Raise();
      }
    });
  };
  h.closed = [this, f] { NextFrame([this, f] { OnFullScreenClosed(f); }); };
  h.failedToShow = [this, f](const AdNetworkError& e) { NextFrame([this, f, e] { OnFullScreenFailedToShow(f, e); }); };
  m_client->SetEventHandlers(ad, std::move(h));
}

// Ends a show: the stored callbacks are taken out and cleared, the close event is raised, the slot
// is emptied and a new load is set for one second later. Each callback is moved to a local first,
// so one that stores a new callback does not have it cleared afterwards.
void LumAdmob::OnFullScreenClosed(AdFormat f) {
  auto reloadSoon = [this, f] { engine::Routines::Invoke(this, 1.0f, [this, f] { LoadFullScreen(f); }); };
  switch (f) {
    case AdFormat::Interstitial: {
      Action close = std::move(OnInterstitialCloseAction);
      OnInterstitialCloseAction = nullptr;
      if (close) close();
      L::OnInterstititalCloseAction.Raise();
      break;
    }
    case AdFormat::RewardedVideo: {
      Action close = std::move(OnRewardVideoCloseAction);
      OnRewardVideoCloseAction = nullptr;
      OnRewardVideoFailedToShowAction = nullptr;
      // The flag is read and reset together, so a reward counts for one show. Without it the
      // callback is dropped, and only the close event tells that the video has ended.
      const bool earned = canRewardByVideo;
      canRewardByVideo = false;
      if (earned && close) close();
      // Heard by the ad manager, whose cover would otherwise stay up after a video closed early.
      L::OnRewardVideoCloseAction.Raise();
      break;
    }
    case AdFormat::AppOpen: {
      // Listeners hear of the close before the caller's callback runs, the reverse of the other
      // kinds.
      L::OnAppOpenCloseAction.Raise();
      Action close = std::move(OnAppOpenCloseAction);
      OnAppOpenCloseAction = nullptr;
      OnAppOpenFailedToShowAction = nullptr;
      if (close) close();
      break;
    }
    case AdFormat::RewardedInterstitial: {
      auto close = std::move(OnRewardedInterstitialCloseAction);
      OnRewardedInterstitialCloseAction = nullptr;
      OnRewardedInterstitialFailedToShowAction = nullptr;
      const bool earned = canRewardByRewardedInterstitial;
      canRewardByRewardedInterstitial = false;
      if (earned && close) close(true);
      L::OnRewardedInterstitialCloseAction.Raise();
      break;
    }
    default: break;
  }
  SlotOf(f).ad = 0;
  reloadSoon();
}

// Counterpart of OnFullScreenClosed for an ad that did not appear. It picks the callback that lets
// the caller go on, clears the ones that can no longer apply, and loads a replacement at once
// instead of after a second.
void LumAdmob::OnFullScreenFailedToShow(AdFormat f, const AdNetworkError& e) {
  Slot s = SlotOf(f);
  engine::Log::Warning("ads: " + std::string(AdFormatName(f)) + " failed to show: " + e.message);
  Action call;
  switch (f) {
    case AdFormat::Interstitial:
      // The interstitial uses its close callback here, so a caller waiting to move on is released
      // whether the ad played or not.
      call = std::move(OnInterstitialCloseAction);
      OnInterstitialCloseAction = nullptr;
      break;
    case AdFormat::RewardedVideo:
      call = std::move(OnRewardVideoFailedToShowAction);
      OnRewardVideoFailedToShowAction = OnRewardVideoCloseAction = nullptr;
      break;
    case AdFormat::AppOpen:
      call = std::move(OnAppOpenFailedToShowAction);
      OnAppOpenFailedToShowAction = OnAppOpenCloseAction = nullptr;
      break;
    case AdFormat::RewardedInterstitial:
      call = std::move(OnRewardedInterstitialFailedToShowAction);
      OnRewardedInterstitialFailedToShowAction = nullptr;
      OnRewardedInterstitialCloseAction = nullptr;
      break;
    default: break;
  }
  // Emptied before the load, which would otherwise pass this handle to Destroy.
  s.ad = 0;
  LoadFullScreen(f);
  // Runs after the load has been asked for, so a callback that requests the same kind meets the
  // loading flag instead of sending a second request.
  if (call) call();
  if (IsTest) s.failedToShow.Raise(LumAdsAdError{e.ToJson()});
}

namespace {
void Call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

// With no ad ready onClose runs immediately, inside this call, so the caller must be prepared for
// it before ShowInterstitial returns.
void LumAdmob::ShowInterstitial(Action onClose, ActionShowAds placement) {
  if (!HaveReadyInterstitial()) return Call(onClose);
  OnInterstitialCloseAction = std::move(onClose);
  // Callback and placement are stored before Show, because the event handlers read them from the
  // members.
  ActionShowAdsName = placement;
  LumAds::LastTimeShowInterstitial = LumAds::Now();
  // The opened handler sets the lock too, but only a frame after the client reports it; setting it
  // here covers the time between.
  if (LumAds* ads = LumGame::Get<LumAds>()) ads->LockAppOpenAds = true;
  m_client->Show(_interstitial, std::string(ActionShowAdsText(placement)));
}

void LumAdmob::ShowRewardVideo(Action onClose, Action onNoAds, ActionShowAds placement) {
  if (!HaveReadyRewardVideo()) return Call(onNoAds);
  OnRewardVideoCloseAction = std::move(onClose);
  OnRewardVideoFailedToShowAction = std::move(onNoAds);
  ActionShowAdsName = placement;
  LumAds::LastTimeShowRewardVideo = LumAds::Now();
  if (LumAds* ads = LumGame::Get<LumAds>()) ads->LockAppOpenAds = true;
  // Clears a reward left from an earlier show, which would otherwise pay out for a video closed
  // early.
  canRewardByVideo = false;
  m_client->Show(_rewardVideo, std::string(ActionShowAdsText(placement)));
}

// The placement is stored and passed to the client, while the paid event of this kind reports its
// fixed one.
void LumAdmob::ShowAppOpen(Action onClose, Action onNoAds, ActionShowAds placement) {
  if (!HaveReadyAppOpen()) return Call(onNoAds);
  OnAppOpenCloseAction = std::move(onClose);
  OnAppOpenFailedToShowAction = std::move(onNoAds);
  ActionShowAdsName = placement;
  LumAds::LastTimeShowAppOpenAd = LumAds::Now();
  m_client->Show(_appOpen, std::string(ActionShowAdsText(placement)));
}

void LumAdmob::ShowRewardedInterstitial(std::function<void(bool)> onClose, Action onFailedToShow,
                                        ActionShowAds placement) {
  // A missing ad is answered through onClose with false, not through onFailedToShow, which is kept
  // for an ad that was ready and then failed.
  if (!HaveReadyRewardedInterstitial()) {
    if (onClose) onClose(false);
    return;
  }
  OnRewardedInterstitialCloseAction = std::move(onClose);
  OnRewardedInterstitialFailedToShowAction = std::move(onFailedToShow);
  ActionShowAdsName = placement;
  LumAds::LastTimeShowRewardedInterstitial = LumAds::Now();
  if (LumAds* ads = LumGame::Get<LumAds>()) ads->LockAppOpenAds = true;
  canRewardByRewardedInterstitial = false;
  m_client->Show(_rewardedInterstitial, std::string(ActionShowAdsText(placement)));
}

// ---- banners ----

void LumAdmob::RegisterBannerView(AdHandle view, AdFormat format) {
  // Attaches handlers for any of the three banner kinds. They raise the same banner events, so
  // listeners tell the kinds apart only by the format and unit in the paid value. Handlers belong
  // to the view handle, so each newly created view must come through here.
  AdEventHandlers h;
  h.paid = [this, view, format](const AdPaidEvent& paid) {
    NextFrame([this, view, format, paid] {
      const AdsUnit& unit = format == AdFormat::Banner              ? BannerID
                            : format == AdFormat::CollapsibleBanner ? CollapsibleBannerID
                                                                    : rectangleBannerId;
      L::OnBannerPaidAction.Raise(MakeValue(view, format, ActionShowAds::Banner_Impression, unit.ID(), paid));
    });
  };
  h.impression = [this] { NextFrame([] { L::OnBannerImpressionAction.Raise(); }); };
  h.click = [this] { NextFrame([] { L::OnBannerClickAction.Raise(); }); };
  h.opened = [this] { NextFrame([] { L::OnBannerOpenAction.Raise(); }); };
  h.closed = [this] { NextFrame([] { L::OnBannerCloseAction.Raise(); }); };
  m_client->SetEventHandlers(view, std::move(h));
}

// Replaces any earlier view, since a view keeps the identifier it was created with. Handlers are
// attached before the load so that none of its events are missed.
void LumAdmob::InitBanner() {
  if (_bannerView) m_client->DestroyBannerView(_bannerView);
  engine::Log::Info("ads: banner unit \"" + BannerID.ID() + "\"");
  _bannerView = m_client->CreateBannerView(AdFormat::Banner, BannerID.ID());
  // Must be cleared before LoadBanner, which does nothing while a banner counts as loaded.
  isBannerLoaded = false;
  RegisterBannerEvents();
  LoadBanner();
  // Hidden until a show is asked for (the first show waits for the load).
  m_client->HideBannerView(_bannerView);
  IsBannerShowing = false;
}

void LumAdmob::RegisterBannerEvents() {
  if (_bannerView) RegisterBannerView(_bannerView, AdFormat::Banner);
}

void LumAdmob::LoadBanner() {
  if (!Inited || isBannerLoaded || !EnableBanner || AdsRemoved() || isLoadingBanner) return;
  // After DestroyBanner there is no view, so one is made here together with its handlers. The
  // other two banner kinds do not do this and need their Init function again.
  if (!_bannerView) {
    _bannerView = m_client->CreateBannerView(AdFormat::Banner, BannerID.ID());
    RegisterBannerEvents();
  }
  isLoadingBanner = true;
  m_client->LoadBannerView(_bannerView, {}, [this](std::optional<AdNetworkError> e) {
    NextFrame([this, e] {
      isLoadingBanner = false;
      if (e) {
        LogManager::Log("Banner load failed: " + e->message);
        if (IsTest) L::OnBannerFailedToLoadAction.Raise(LumAdsAdError{e->ToJson()});
        return;
      }
      // The first success marks the banner loaded; another one only raises the loaded event.
      if (!isBannerLoaded) {
        isBannerLoaded = true;
        // Carries out a show that was asked for before anything had loaded. Example: ShowBanner
        // sets isShowedBanner and returns, the load succeeds, and the view appears here without a
        // second call.
        if (isShowedBanner && !hasShowBanner) {
          hasShowBanner = true;
          m_client->ShowBannerView(_bannerView);
          IsBannerShowing = true;
          L::OnBannerShowAction.Raise();
        }
      }
      // Raised after isBannerLoaded is set, because BannerArea answers it by asking for the
      // banner, and a first show is refused while nothing is loaded.
      L::OnBannerLoadedAction.Raise();
    });
  });
}

// The first show needs a loaded banner; once hasShowBanner is set, later calls show the view
// directly, which is how a hidden banner comes back.
void LumAdmob::ShowBanner() {
  isShowedBanner = true;
  if (!hasShowBanner) {
    if (!isBannerLoaded) return;  // shown when the load completes
    hasShowBanner = true;
  }
  if (_bannerView) m_client->ShowBannerView(_bannerView);
  IsBannerShowing = true;
  L::OnBannerShowAction.Raise();
}

void LumAdmob::HideBanner() {
  if (_bannerView) m_client->HideBannerView(_bannerView);
  IsBannerShowing = false;
  L::OnBannerHideAction.Raise();
}

// Zero marks the view as gone. Clearing the loaded flag as well lets a later LoadBanner build and
// fill a new one.
void LumAdmob::DestroyBanner() {
  if (_bannerView) m_client->DestroyBannerView(_bannerView);
  _bannerView = 0;
  isBannerLoaded = IsBannerShowing = false;
}

void LumAdmob::RequestBannerOnUserAction() {
  if (AdsRemoved() || isBannerLoaded) return;
  LogManager::Log("Request banner On User Action");
  LoadBanner();
}

// Common load for the collapsible and rectangle banners. The references lead to the members of the
// chosen kind, and the callback selects them again from f because these locals are gone by then.
void LumAdmob::LoadBannerKind(AdFormat f) {
  const bool collapsible = f == AdFormat::CollapsibleBanner;
  bool& loaded = collapsible ? isCollapsibleBannerLoaded : isRectangleBannerLoaded;
  bool& loading = collapsible ? isLoadingCollapsibleBanner : isLoadingRectangleBanner;
  const bool enabled = collapsible ? EnableCollapsibleBanner : EnableRectangleBanner;
  const AdHandle view = collapsible ? collapsibleBanner : _rectangleBannerView;
  // Without a view nothing is loaded, so the Init function of the kind has to come first.
  if (!Inited || loaded || !enabled || AdsRemoved() || loading || !view) return;
  loading = true;
  std::map<std::string, std::string> extras;
  // Only the collapsible kind sends an extra; a rectangle request carries an empty map.
  if (collapsible) extras["collapsible"] = "bottom";
  m_client->LoadBannerView(view, extras, [this, f](std::optional<AdNetworkError> e) {
    NextFrame([this, f, e] {
      const bool collapsible = f == AdFormat::CollapsibleBanner;
      (collapsible ? isLoadingCollapsibleBanner : isLoadingRectangleBanner) = false;
      if (e) {
        if (IsTest)
          (collapsible ? L::OnBannerFailedToLoadAction : L::OnRectangleBannerFailedToLoadAction)
              .Raise(LumAdsAdError{e->ToJson()});
        return;
      }
      (collapsible ? isCollapsibleBannerLoaded : isRectangleBannerLoaded) = true;
      L::OnBannerLoadedAction.Raise();
    });
  });
  // The view stays out of sight while it fills, until the show function of its kind is called.
  m_client->HideBannerView(view);
}

// The loaded flag is cleared and the handlers attached before loading, for the same reasons as in
// InitBanner.
void LumAdmob::InitCollapsibleBanner() {
  if (collapsibleBanner) m_client->DestroyBannerView(collapsibleBanner);
  collapsibleBanner = m_client->CreateBannerView(AdFormat::CollapsibleBanner, CollapsibleBannerID.ID());
  isCollapsibleBannerLoaded = false;
  RegisterCollapsibleBannerEvents();
  LoadCollapsibleBanner();
}
void LumAdmob::RegisterCollapsibleBannerEvents() {
  if (collapsibleBanner) RegisterBannerView(collapsibleBanner, AdFormat::CollapsibleBanner);
}
void LumAdmob::LoadCollapsibleBanner() { LoadBannerKind(AdFormat::CollapsibleBanner); }
// Does not wait for a load as ShowBanner does: the flag and the event change at once, even when
// there is no view.
void LumAdmob::ShowCollapsibleBanner() {
  if (collapsibleBanner) m_client->ShowBannerView(collapsibleBanner);
  IsCollapsibleBannerShowing = true;
  L::OnCollapsibleBannerShowAction.Raise();
}
void LumAdmob::HideCollapsibleBanner() {
  if (collapsibleBanner) m_client->HideBannerView(collapsibleBanner);
  IsCollapsibleBannerShowing = false;
  L::OnCollapsibleBannerHideAction.Raise();
}
// Leaves no view behind, so loads are refused until InitCollapsibleBanner creates another.
void LumAdmob::DestroyCollapsibleBanner() {
  if (collapsibleBanner) m_client->DestroyBannerView(collapsibleBanner);
  collapsibleBanner = 0;
  isCollapsibleBannerLoaded = IsCollapsibleBannerShowing = false;
}
void LumAdmob::RequestCollapsibleBannerOnUserAction() {
  if (AdsRemoved() || isCollapsibleBannerLoaded) return;
  LogManager::Log("Request Collapsible banner On User Action");
  LoadCollapsibleBanner();
}

// Also the way to bring in a changed identifier, as the view is created anew with the current one.
void LumAdmob::InitRectangleBanner() {
  if (_rectangleBannerView) m_client->DestroyBannerView(_rectangleBannerView);
  _rectangleBannerView = m_client->CreateBannerView(AdFormat::RectangleBanner, rectangleBannerId.ID());
  isRectangleBannerLoaded = false;
  RegisterRectangleBannerEvents();
  LoadRectangleBanner();
}
void LumAdmob::RegisterRectangleBannerEvents() {
  if (_rectangleBannerView) RegisterBannerView(_rectangleBannerView, AdFormat::RectangleBanner);
}
void LumAdmob::LoadRectangleBanner() { LoadBannerKind(AdFormat::RectangleBanner); }
void LumAdmob::ShowRectangleBanner() {
  if (_rectangleBannerView) m_client->ShowBannerView(_rectangleBannerView);
  IsRectangleBannerShowing = true;
  L::OnRectangleBannerShowAction.Raise();
}
// The hide event is raised even if the banner was not showing, so listeners must accept repeated
// ones.
void LumAdmob::HideRectangleBanner() {
  if (_rectangleBannerView) m_client->HideBannerView(_rectangleBannerView);
  IsRectangleBannerShowing = false;
  L::OnRectangleBannerHideAction.Raise();
}
void LumAdmob::DestroyRectangleBanner() {
  if (_rectangleBannerView) m_client->DestroyBannerView(_rectangleBannerView);
  _rectangleBannerView = 0;
  isRectangleBannerLoaded = IsRectangleBannerShowing = false;
}
// Does nothing once a banner has loaded. Before that it may be called repeatedly, because
// LoadBannerKind ignores calls made while a load is running.
void LumAdmob::RequestRectangleBannerOnUserAction() {
  if (AdsRemoved() || isRectangleBannerLoaded) return;
  LogManager::Log("Request Rectangle banner On User Action");
  LoadRectangleBanner();
}

}  // namespace game
