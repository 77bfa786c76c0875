/*
 * Runs the game's ads: picks a network adapter, applies the limits on level, time and bought ad
 * removal, and hands callers' callbacks on to it. Awake gathers the adapters, Init starts them
 * with the config, and OnFetchComplete later reorders them by the fetched network list, whose
 * order is the priority used for showing. The delayed full-screen shows share m_preparing, so one
 * is prepared at a time, and SetLoading covers the screen around them. Saved counters are kept in
 * a lazily loaded static, written back when the app loses focus, pauses or quits.
 */
#include "game/ads/lum_ads.h"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/json/json.h"
#include "engine/routine/routines.h"
#include "engine/storage/key_value_store.h"
#include "game/ads/ads_settings.h"
#include "game/ads/base_lum_ads.h"
#include "game/ads/lum_ads_event_listener.h"
#include "game/profile/game_manager.h"
#include "game/profile/vip_manager.h"
#include "game/profile/reward_button_status.h"
#include "game/services/log_manager.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_game.h"
#include "game/services/lum_remote_config.h"

namespace game {
namespace {
// The store pointer is borrowed and must outlive its use here; null means the default store. While
// loaded is false, data does not mirror the store and must not be written to it.
struct Saved {
  LumAdsSaveData data;
  bool loaded = false;
  engine::KeyValueStore* store = nullptr;
};
Saved& S() {
  static Saved s;
  return s;
}
engine::KeyValueStore& Store() { return S().store ? *S().store : engine::KeyValueStore::Default(); }

std::string Lower(std::string s) {
  // The character passes through unsigned char because std::tolower is undefined for negative
  // values, which bytes of non-ASCII text can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Walks depth first, taking a child's adapters before those of its descendants. The starting
// object itself is not searched. This hierarchy order is the adapter priority until
// OnFetchComplete replaces it.
void CollectAdapters(engine::Transform* t, std::vector<BaseLumAds*>& out) {
  for (engine::Transform* child : t->children()) {
    child->gameObject()->GetComponents<BaseLumAds>(out);
    CollectAdapters(child, out);
  }
}

// Reads the default that ships inside the remote config service's own list, the first entry named
// ads_config. Without the service or such an entry the result is empty, and ReadAdsConfig then
// keeps the config already in force.
std::optional<Ads_Config> ShippedAdsConfig() {
  LumRemoteConfig* remote = LumRemoteConfig::Current();
  if (!remote) return std::nullopt;
  for (const RemoteConfigDataModule& d : remote->RemoteData)
    if (d.Name == RemoteConfigName::ads_config) return LumRemoteConfig::ParseRecord<Ads_Config>(d.defaultValue, "ads_config");
  return std::nullopt;
}
}  // namespace

// ---- statics ----

bool LumAds::IsRemoveAds() {
  // Before the profile is loaded nothing is known about purchases, so the answer is false and ads
  // count as not removed.
  if (!GameManager::IsLoaded()) return false;
  const DataSaveModule& d = GameManager::dataSave();
  if (d.isNoAds || d.isAdsPack) return true;
  return VIPManager::IsVIP();
}

// Reads the store on the first call and returns a reference to the shared record, so callers
// change the counters in place and SaveAdsData writes them out. The loaded flag is set before
// parsing, so a damaged text is tried once and not on every call.
LumAdsSaveData& LumAds::AdsSaveData() {
  Saved& s = S();
  if (!s.loaded) {
    s.loaded = true;
    s.data = {};
    const std::string text = Store().GetString(LumAdsSaveData::kKey);
    if (!text.empty()) {
      engine::JsonResult<LumAdsSaveData> r = engine::JsonRead<LumAdsSaveData>(text, LumAdsSaveData::kKey);
      if (r.Ok()) {
        s.data = std::move(r).Value();
      } else {
        // Keep the damaged text for a maintainer; counting starts again from zero.
        engine::Log::Error("ads: \"AdsSaveData\" unreadable (" + r.Error() + "); counters start from zero");
        // The copy goes under a separate key because the next SaveAdsData overwrites the original
        // key with the fresh counters.
        Store().SetString(std::string(LumAdsSaveData::kKey) + "_Unreadable", text);
      }
    }
  }
  return s.data;
}

void LumAds::SaveAdsData() {
  // Without this check, saving before the first AdsSaveData call would replace the stored counters
  // with an empty record.
  if (!S().loaded) return;
  Store().SetString(LumAdsSaveData::kKey, engine::JsonWrite(S().data));
  Store().Flush();
}

// Clearing loaded makes the next AdsSaveData read from the new store. Counters not yet saved are
// dropped, so call SaveAdsData first if they matter.
void LumAds::SetStore(engine::KeyValueStore* store) {
  S().store = store;
  S().loaded = false;
}

DateTime LumAds::Now() { return GameManager::Now(); }

void LumAds::ResetStatics() {
  LastTimeShowInterstitial = LastTimeShowRewardVideo = LastTimeShowRewardedInterstitial = LastTimeShowAppOpenAd =
      DateTime();
  onTCFConsentSuccess.Clear();
  S().loaded = false;
}

bool LumAds::AdsEnabled() { return AdsSettings::Current().enabled; }

// The result is negative when t lies ahead of Now, for example after the clock was set back.
// Callers test "elapsed < limit", so a negative value blocks the ad even with a limit of 0, while
// an elapsed time of exactly 0 passes that limit.
double LumAds::SecondsSince(DateTime t) {
  return static_cast<double>(Now() - t) / static_cast<double>(DateTime::kTicksPerSecond);
}

// The threshold level itself is allowed: with a threshold of 5, level 4 gives true and level 5
// gives false. While no profile is loaded the answer is false, so the level does not hold ads
// back.
bool LumAds::LevelBelow(int level) const {
  return GameManager::IsLoaded() && GameManager::dataSave().level < level;
}

// ---- lifecycle ----

void LumAds::Awake() {
  // Called for its side effect: it loads the counters now, since SaveAdsData does nothing until
  // they are loaded.
  AdsSaveData();
  CollectAdapters(transform(), ListAdsControl);
  m_fetchHandle = LumRemoteConfig::OnFetchComplete().Subscribe([this](bool ok) { OnFetchComplete(ok); });
  // The reward buttons ask this unit whether a video is ready and hear when one arrives or is used.
  RewardButtonStatus::IsRewardVideoReady() = [] {
    // Looks the unit up on each call instead of capturing this, so the buttons get false when
    // there is no ads unit.
    LumAds* ads = LumGame::Get<LumAds>();
    return ads && ads->HaveReadyRewardVideo();
  };
  // OnDestroy unsubscribes these by index, so the order here must match the order there.
  m_rewardHandles = {
      LumAdsEventListener::OnRewardVideoLoadedAction.Subscribe([] { RewardButtonStatus::OnRewardVideoLoaded.Raise(); }),
      LumAdsEventListener::OnRewardVideoShowAction.Subscribe([] { RewardButtonStatus::OnRewardVideoClosed.Raise(); }),
      // Our ads play inside the app, so no focus change follows a video closed before its reward: take the
      // cover down when any full-screen ad closes.
      LumAdsEventListener::OnRewardVideoCloseAction.Subscribe([this] { SetLoading(false); }),
      LumAdsEventListener::OnRewardedInterstitialCloseAction.Subscribe([this] { SetLoading(false); }),
  };
}

void LumAds::OnDestroy() {
  // Several of these subscriptions capture this; left in place, they would call into a destroyed
  // object.
  LumRemoteConfig::OnFetchComplete().Unsubscribe(m_fetchHandle);
  LumAdsEventListener::OnRewardVideoLoadedAction.Unsubscribe(m_rewardHandles[0]);
  LumAdsEventListener::OnRewardVideoShowAction.Unsubscribe(m_rewardHandles[1]);
  LumAdsEventListener::OnRewardVideoCloseAction.Unsubscribe(m_rewardHandles[2]);
  LumAdsEventListener::OnRewardedInterstitialCloseAction.Unsubscribe(m_rewardHandles[3]);
  RewardButtonStatus::IsRewardVideoReady() = {};
}

// Tries the fetched value, then the shipped default, then leaves ads_Config as it was. The work is
// done on a local copy that is assigned last, so the early return cannot leave a half-changed
// config.
void LumAds::ReadAdsConfig() {
  LumRemoteConfig* remote = LumRemoteConfig::Current();
  std::optional<Ads_Config> config;
  if (remote) config = remote->GetJsonValueAsType<Ads_Config>(RemoteConfigName::ads_config);
  if (!config) {
    // Absent or unreadable: the shipped default, else what was in force.
    if (std::optional<Ads_Config> shipped = ShippedAdsConfig()) {
      engine::Log::Warning("ads: \"ads_config\" missing or unreadable; using the shipped default");
      config = shipped;
    } else {
      engine::Log::Warning("ads: \"ads_config\" missing or unreadable and no shipped default; keeping the last");
      return;
    }
  }
  // Negative intervals or levels mean nothing: read them as 0.
  auto floor0 = [](int32_t& v) { v = std::max<int32_t>(v, 0); };
  // A capping_time of -30 becomes 0, so that limit then passes as soon as the elapsed time is not
  // negative.
  floor0(config->interstitial.capping_time);
  floor0(config->rewarded.capping_time);
  floor0(config->rewarded_inter.capping_time);
  floor0(config->open_ads.capping_time);
  floor0(config->open_ads.time_in_background);
  ads_Config = *config;
}

void LumAds::Init(bool isTestMode) {
  isTest = IsTest = isTestMode;
  // The config must be read before the loop below, which passes it to each adapter. Awake must
  // have filled ListAdsControl by then, or there is nothing to initialize.
  ReadAdsConfig();
  if (!AdsEnabled()) {
    engine::Log::Info("ads: off by the settings; no ad network is started");
    return;
  }
  for (BaseLumAds* a : ListAdsControl) a->Initialize(IsTest, ads_Config);
  // The analytics service keeps user properties as records of their own.
  if (IsTest) LumAnalytics::Emit("user_property", {{"name", "TestUsers"}, {"value", "true"}});
}

// Also runs when the fetch failed: the network list is still rebuilt and the adapters are
// activated, but the ad config read earlier stays in force and is not sent to them again.
void LumAds::OnFetchComplete(bool success) {
  Networks.clear();
  NetworkData = {};
  LumRemoteConfig* remote = LumRemoteConfig::Current();
  std::optional<Ads_Network_Config> net;
  if (remote) net = remote->GetJsonValueAsType<Ads_Network_Config>(RemoteConfigName::ads_network_config);
  if (net) NetworkData = *net;
  if (!net || net->ads_networks.empty()) {
    Networks = {AdsNetwork::admob};
  } else {
    // Names match in any letter case and keep their order: "Max", "foo", "admob" gives max, then
    // admob, with foo logged and skipped. The admob fallback above covers a missing or empty list,
    // not one whose names are all unknown; that leaves no adapters.
    for (const std::string& name : net->ads_networks) {
      const std::string n = Lower(name);
      if (n == "admob") Networks.push_back(AdsNetwork::admob);
      else if (n == "max") Networks.push_back(AdsNetwork::max);
      else if (n == "ironsource") Networks.push_back(AdsNetwork::ironsource);
      else LogManager::Log("ads: unknown network \"" + name + "\" skipped");
    }
  }
  // Must come before the loop below, so that the adapters receive the new values.
  if (success) ReadAdsConfig();
  std::vector<BaseLumAds*> ordered;
  for (AdsNetwork n : Networks) {
    auto it = std::find_if(ListAdsControl.begin(), ListAdsControl.end(), [n](BaseLumAds* a) { return a->Network == n; });
    if (it == ListAdsControl.end()) continue;
    ordered.push_back(*it);
    if (success && AdsEnabled()) (*it)->OnRemoteConfigFetched(ads_Config);
    (*it)->gameObject()->SetActive(true);
  }
  // Adapters whose network was not listed drop out here and get no further show, hide or request
  // calls from this class.
  ListAdsControl = std::move(ordered);
  // Set whatever success says: it marks that the fetch has finished and the adapter order is
  // settled, which the big-banner methods wait for.
  fetchSuccess = true;
}

void LumAds::OnApplicationFocus(bool focused) {
  if (!focused) {
    TimeStartPause = Now();
    SaveAdsData();
    LogManager::Log("App vào background");
    return;
  }
  LogManager::Log("APp vào forege ground");
  // Must run before the lock is cleared below, because a cover is taken down here only while the
  // lock is still set.
  if (m_loadingVisible && LockAppOpenAds) SetLoading(false);
  // The lock is used up by one return to the app: this return shows no app-open ad, and the next
  // one is judged by the normal limits.
  if (LockAppOpenAds) {
    LockAppOpenAds = false;
    return;
  }
  if (!HaveReadyAppOpen()) return;
  if (LevelBelow(ads_Config.open_ads.start_level) || !ads_Config.open_ads.on) return;
  // Both limits must be met. With time_in_background 10 and capping_time 60, a return after 15
  // seconds shows an ad if the last one was 70 seconds ago, but not if it was 40.
  if (SecondsSince(TimeStartPause) < ads_Config.open_ads.time_in_background ||
      SecondsSince(LastTimeShowAppOpenAd) < ads_Config.open_ads.capping_time)
    return;
  if (m_preparing) return;
  m_preparing = true;
  // The lambda takes its values as parameters, not captures: parameters are copied into the
  // coroutine frame, while captures would die with the temporary lambda at its first wait. The
  // other delayed shows do the same.
  engine::Routines::Start(this, [](LumAds* self) -> engine::Routine {
    co_await engine::WaitForSecondsRealtime{0.1f};
    self->SetLoading(true);
    co_await engine::WaitForSecondsRealtime{1.0f};
    self->m_preparing = false;
    // ShowAppOpen calls one of the two callbacks even when it finds no ad or ads are removed, so
    // the cover is lifted on those paths too.
    self->ShowAppOpen([self] { self->SetLoading(false); }, [self] { self->SetLoading(false); },
                      ActionShowAds::BackToGame);
  }(this));
}

void LumAds::OnApplicationPause(bool paused) {
  if (paused) SaveAdsData();
}

void LumAds::OnApplicationQuit() { SaveAdsData(); }

void LumAds::SetLoading(bool visible) {
  // The flag is kept even without a groupLoading object, because OnApplicationFocus reads it.
  m_loadingVisible = visible;
  if (groupLoading) groupLoading->SetActive(visible);
}

// ---- full-screen ads ----

BaseLumAds* LumAds::FirstReady(bool (BaseLumAds::*ready)()) const {
  // List order decides: with max before admob, admob is chosen only while max has nothing ready.
  for (BaseLumAds* a : ListAdsControl)
    if ((a->*ready)()) return a;
  return nullptr;
}

void LumAds::ForEach(void (BaseLumAds::*request)()) {
  // A copy: a request may not change the list, but a listener it triggers might.
  const std::vector<BaseLumAds*> list = ListAdsControl;
  for (BaseLumAds* a : list) (a->*request)();
}

bool LumAds::HaveReadyInterstitial() const { return FirstReady(&BaseLumAds::HaveReadyInterstitial) != nullptr; }
bool LumAds::HaveReadyRewardVideo() const { return FirstReady(&BaseLumAds::HaveReadyRewardVideo) != nullptr; }
bool LumAds::HaveReadyRewardedInterstitial() const {
  return FirstReady(&BaseLumAds::HaveReadyRewardedInterstitial) != nullptr;
}
bool LumAds::HaveReadyAppOpen() const { return FirstReady(&BaseLumAds::HaveReadyAppOpen) != nullptr; }

// onClose also runs at once whenever no ad is shown, so the caller's flow continues either way.
// With capping_time 30, a call 20 seconds after the last interstitial goes straight to onClose.
void LumAds::ShowInterstitial(Action onClose, ActionShowAds placement) {
  auto close = [onClose] {
    if (onClose) onClose();
  };
  if (IsRemoveAds() || LevelBelow(ads_Config.interstitial.level_start) ||
      SecondsSince(LastTimeShowInterstitial) < ads_Config.interstitial.capping_time)
    return close();
  if (m_preparing) {
    LogManager::Log("ads: an interstitial asked for while another full-screen ad is being prepared");
    return close();
  }
  BaseLumAds* adapter = FirstReady(&BaseLumAds::HaveReadyInterstitial);
  if (!adapter) {
    // Nothing is shown this time; the request gives the adapters a chance to have an ad ready for
    // a later call.
    RequestInterstitialOnUserAction();
    return close();
  }
  m_preparing = true;
  engine::Routines::Start(this, [](LumAds* self, BaseLumAds* a, Action close, ActionShowAds p) -> engine::Routine {
    self->SetLoading(true);
    co_await engine::WaitForSecondsRealtime{1.0f};
    // Cleared before the ad is shown, so a full-screen ad asked for from the close callback is not
    // turned away.
    self->m_preparing = false;
    a->ShowInterstitial(
        [self, close] {
          self->SetLoading(false);
          close();
        },
        p);
  }(this, adapter, close, placement));
}

// Bought ad removal is not checked here, so those players can still watch videos for rewards.
// onNoAds reports each case where no video is started; onClose is passed on for the one that is.
void LumAds::ShowRewardVideo(Action onClose, Action onNoAds, ActionShowAds placement) {
  auto noAds = [onNoAds] {
    if (onNoAds) onNoAds();
  };
  if (SecondsSince(LastTimeShowRewardVideo) < ads_Config.rewarded.capping_time) return noAds();
  if (m_preparing) {
    LogManager::Log("ads: a rewarded video asked for while another full-screen ad is being prepared");
    return noAds();
  }
  BaseLumAds* adapter = FirstReady(&BaseLumAds::HaveReadyRewardVideo);
  if (!adapter) {
    LogManager::Log("Không mạng nào có video");
    RequestRewardVideoOnUserAction();
    return noAds();
  }
  m_preparing = true;
  engine::Routines::Start(
      this, [](LumAds* self, BaseLumAds* a, Action onClose, Action noAds, ActionShowAds p) -> engine::Routine {
        self->SetLoading(true);
        co_await engine::WaitForSecondsRealtime{1.0f};
        self->m_preparing = false;
        a->ShowRewardVideo(
            [self, onClose] {
              self->SetLoading(false);
              if (onClose) onClose();
            },
            [self, noAds] {
              self->SetLoading(false);
              noAds();
            },
            p);
      }(this, adapter, onClose, noAds, placement));
}

void LumAds::ShowRewardedInterstitial(std::function<void(bool)> onClose, Action onFailedToShow,
                                      ActionShowAds placement) {
  // Skipped calls end in onClose(false), meaning no reward. onFailedToShow is kept for an adapter
  // that was chosen and then could not show its ad.
  auto notShown = [onClose] {
    if (onClose) onClose(false);
  };
  if (LevelBelow(ads_Config.rewarded_inter.level_start) ||
      SecondsSince(LastTimeShowRewardedInterstitial) < ads_Config.rewarded_inter.capping_time)
    return notShown();
  if (m_preparing) return notShown();
  BaseLumAds* adapter = FirstReady(&BaseLumAds::HaveReadyRewardedInterstitial);
  if (!adapter) {
    LogManager::Log("Không có adcontrol nào có rewarded interstitial");
    RequestRewardedInterstitialOnUserAction();
    return notShown();
  }
  m_preparing = true;
  engine::Routines::Start(this, [](LumAds* self, BaseLumAds* a, std::function<void(bool)> onClose, Action failed,
                                   ActionShowAds p) -> engine::Routine {
    self->SetLoading(true);
    co_await engine::WaitForSecondsRealtime{1.0f};
    self->m_preparing = false;
    // Stamped before the outcome is known, so the capping time also counts from an attempt that
    // then fails.
    LastTimeShowRewardedInterstitial = Now();
    a->ShowRewardedInterstitial(
        [self, onClose](bool rewarded) {
          self->SetLoading(false);
          if (onClose) onClose(rewarded);
        },
        [self, failed] {
          self->SetLoading(false);
          if (failed) failed();
        },
        p);
  }(this, adapter, onClose, onFailedToShow, placement));
}

// Applies no level or time limits and shows no cover. OnApplicationFocus does both before calling;
// other callers must do so themselves.
void LumAds::ShowAppOpen(Action onClose, Action onNoAds, ActionShowAds placement) {
  if (IsRemoveAds()) {
    if (onClose) onClose();
    return;
  }
  BaseLumAds* adapter = FirstReady(&BaseLumAds::HaveReadyAppOpen);
  if (!adapter) {
    RequestAppOpenOnUserAction();
    if (onNoAds) onNoAds();
    return;
  }
  adapter->ShowAppOpen(std::move(onClose), std::move(onNoAds), placement);
}

// ---- banners ----

void LumAds::ShowBanner() {
  // Banners come from the first adapter alone, with no fallback to the next one when its banner is
  // not ready.
  if (IsRemoveAds() || ListAdsControl.empty()) return;
  BaseLumAds* first = ListAdsControl.front();
  if (first->HaveReadyBanner()) first->ShowBanner();
  else LogManager::Log("không có banner nào để show");
}

// Goes to all adapters, since the list may have been reordered after the banner was shown and its
// owner may no longer be first.
void LumAds::HideBanner() { ForEach(&BaseLumAds::HideBanner); }

void LumAds::ShowCollapsibleBanner() {
  if (ListAdsControl.empty()) return;
  BaseLumAds* first = ListAdsControl.front();
  if (first->HaveReadyCollapsibleBanner()) first->ShowCollapsibleBanner();
  else LogManager::Log("không có Collapsible banner nào để show");
}

void LumAds::HideCollapsibleBanner() { ForEach(&BaseLumAds::HideCollapsibleBanner); }

void LumAds::ShowRectangleBanner() {
  if (ListAdsControl.empty()) return;
  BaseLumAds* first = ListAdsControl.front();
  if (first->HaveReadyRectangleBanner()) first->ShowRectangleBanner();
  else LogManager::Log("không có Rectangle banner nào để show");
}

void LumAds::HideRectangleBanner() { ForEach(&BaseLumAds::HideRectangleBanner); }

void LumAds::ShowBigBanner() {
  if (!fetchSuccess || IsRemoveAds() || LevelBelow(ads_Config.banner.level_show)) return;
  if (ads_Config.banner.enable_collapsible) ShowCollapsibleBanner();
  else ShowRectangleBanner();
}

void LumAds::HideBigBanner() {
  // Unlike ShowBigBanner, this does not test for bought ad removal, so a banner still on screen at
  // the time of purchase can be hidden.
  if (!fetchSuccess) return;
  if (ads_Config.banner.enable_collapsible) HideCollapsibleBanner();
  else HideRectangleBanner();
}

void LumAds::DestroyBanner() {
  ForEach(&BaseLumAds::DestroyBanner);
  ForEach(&BaseLumAds::DestroyCollapsibleBanner);
  ForEach(&BaseLumAds::DestroyRectangleBanner);
}

// ---- requests ----

void LumAds::RequestAdsOnUserAction() {
  RequestBannerOnUserAction();
  RequestInterstitialOnUserAction();
  RequestBigBannerOnUserAction();
  RequestRewardVideoOnUserAction();
  RequestRewardedInterstitialOnUserAction();
  if (ads_Config.open_ads.on) RequestAppOpenOnUserAction();
}
void LumAds::RequestBannerOnUserAction() { ForEach(&BaseLumAds::RequestBannerOnUserAction); }
void LumAds::RequestInterstitialOnUserAction() { ForEach(&BaseLumAds::RequestInterstitialOnUserAction); }
void LumAds::RequestRewardVideoOnUserAction() { ForEach(&BaseLumAds::RequestRewardVideoOnUserAction); }
void LumAds::RequestRewardedInterstitialOnUserAction() {
  ForEach(&BaseLumAds::RequestRewardedInterstitialOnUserAction);
}
void LumAds::RequestAppOpenOnUserAction() { ForEach(&BaseLumAds::RequestAppOpenOnUserAction); }
void LumAds::RequestCollapsibleBannerOnUserAction() { ForEach(&BaseLumAds::RequestCollapsibleBannerOnUserAction); }
void LumAds::RequestRectanbleBannerOnUserAction() { ForEach(&BaseLumAds::RequestRectangleBannerOnUserAction); }
void LumAds::RequestBigBannerOnUserAction() {
  // Loads just the kind that ShowBigBanner would show. The level is not tested, so the banner can
  // be ready before the player reaches level_show.
  if (!fetchSuccess || IsRemoveAds()) return;
  if (ads_Config.banner.enable_collapsible) RequestCollapsibleBannerOnUserAction();
  else RequestRectanbleBannerOnUserAction();
}

}  // namespace game
