/*
 * Counts app starts, schedules the timed events of the first one, and fans each paid ad impression
 * out to analytics, attribution and the saved counters. Awake subscribes one handler per ad kind,
 * and each leads to OnPaid with its kind fixed. OnPaid sends the reports first, then raises the
 * count and revenue of that kind and offers the new count as a milestone name. The counters are
 * held by LumAds and shared through AdsSaveData; this unit asks for them to be saved on pause and
 * on quitting.
 */
#include "game/services/lum_default_event.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/routine/routines.h"
#include "engine/storage/key_value_store.h"
#include "game/ads/lum_ads.h"
#include "game/ads/lum_ads_event_listener.h"
#include "game/services/log_manager.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_appsflyer.h"
#include "game/services/lum_game.h"
#include "game/services/lum_level_manager.h"
#include "game/services/param.h"

namespace game {
namespace {
// Returns a reference to the pointer itself, so SetStore can assign through it; while it is null,
// Store() falls back to the default store.
engine::KeyValueStore*& StoreOverride() {
  static engine::KeyValueStore* store = nullptr;
  return store;
}
engine::KeyValueStore& Store() { return StoreOverride() ? *StoreOverride() : engine::KeyValueStore::Default(); }

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void Milestone(const std::string& name) {
  // Only texts that are an event's exact name are sent; the others are dropped without a word.
  if (std::optional<EventName> e = EventNameFromText(name)) LumAnalytics::LogEvent(*e);
}
}  // namespace

void LumDefaultEvent::SetStore(engine::KeyValueStore* store) {
  StoreOverride() = store;
  // The ad manager gets the same store, so the start counter and the ad counters are not split
  // between two places.
  LumAds::SetStore(store);
}

// The counters belong to the ad manager; this unit updates them.
LumAdsSaveData& LumDefaultEvent::AdsSaveData() { return LumAds::AdsSaveData(); }

EventName LumDefaultEvent::PaidEvent(AdKind kind) {
  switch (kind) {
    case AdKind::AppOpen: return EventName::paid_ad_impression_app_open;
    case AdKind::Banner: return EventName::paid_ad_impression_banner;
    case AdKind::Interstitial: return EventName::paid_ad_impression_interstitial;
    case AdKind::RewardedInterstitial: return EventName::paid_ad_impression_rewarded_inter;
    case AdKind::RewardVideo: return EventName::paid_ad_impression_video;
  }
  // Reached only by a value outside the enumeration, which is then reported as a banner.
  return EventName::paid_ad_impression_banner;
}

std::vector<std::pair<EventName, int>> LumDefaultEvent::FirstStartTimedEvents() {
  // Names of the form "D0_<digits>_Minutes".
  constexpr std::string_view kHead = "D0_", kTail = "_Minutes";
  std::vector<std::pair<EventName, int>> out;
  for (int i = 0; i < kEventNameCount; ++i) {
    const auto e = static_cast<EventName>(i);
    const std::string_view name = EventNameText(e);
    // The length test demands at least one character between head and tail, so std::stoi below
    // never gets an empty text.
    if (name.size() <= kHead.size() + kTail.size() || !name.starts_with(kHead) || !name.ends_with(kTail)) continue;
    // For a name such as "D0_10_Minutes", 13 characters less 3 for the head and 8 for the tail
    // leave the 2 characters "10", giving 10 minutes.
    const std::string_view digits = name.substr(kHead.size(), name.size() - kHead.size() - kTail.size());
    // At most six digits are accepted, so the largest value is 999999 and std::stoi cannot
    // overflow an int.
    if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    out.emplace_back(e, std::stoi(std::string(digits)));
  }
  return out;
}

void LumDefaultEvent::Awake() {
  for (int i = 0; i < kEventNameCount; ++i) events.push_back(static_cast<EventName>(i));
  engine::KeyValueStore& store = Store();
  const int count = store.GetInt(kOpenGameCount, 0) + 1;
  store.SetInt(kOpenGameCount, count);
  // The count was raised and stored just above, so 1 means the very first start with this store;
  // later starts schedule nothing.
  if (count == 1) {
    for (const auto& [event, minutes] : FirstStartTimedEvents()) {
      const EventName e = event;
      // The delay is in seconds: an event of 10 minutes is sent after 600. The lambda holds its
      // own copy of the event because it runs long after the loop has ended.
      engine::Routines::Invoke(this, static_cast<float>(minutes) * 60.0f, [e] { LumAnalytics::LogEvent(e); });
    }
  }
  AdsSaveData();
  // The order matters: OnDestroy unsubscribes by position, so a handle added or moved here must be
  // matched there.
  m_handles = {
      LumAdsEventListener::OnAppOpenPaidAction.Subscribe([this](const LumAdsAdValue& a) { OnPaid(AdKind::AppOpen, a); }),
      LumAdsEventListener::OnBannerPaidAction.Subscribe([this](const LumAdsAdValue& a) { OnPaid(AdKind::Banner, a); }),
      LumAdsEventListener::OnInterstitialPaidAction.Subscribe(
          [this](const LumAdsAdValue& a) { OnPaid(AdKind::Interstitial, a); }),
      LumAdsEventListener::OnRewardedInterstitialPaidAction.Subscribe(
          [this](const LumAdsAdValue& a) { OnPaid(AdKind::RewardedInterstitial, a); }),
      LumAdsEventListener::OnRewardVideoPaidAction.Subscribe(
          [this](const LumAdsAdValue& a) { OnPaid(AdKind::RewardVideo, a); }),
  };
}

void LumDefaultEvent::OnDestroy() {
  // Relies on Awake having filled all five handles; with an empty list these indexes would be out
  // of range.
  LumAdsEventListener::OnAppOpenPaidAction.Unsubscribe(m_handles[0]);
  LumAdsEventListener::OnBannerPaidAction.Unsubscribe(m_handles[1]);
  LumAdsEventListener::OnInterstitialPaidAction.Unsubscribe(m_handles[2]);
  LumAdsEventListener::OnRewardedInterstitialPaidAction.Unsubscribe(m_handles[3]);
  LumAdsEventListener::OnRewardVideoPaidAction.Unsubscribe(m_handles[4]);
}

void LumDefaultEvent::OnApplicationPause(bool paused) {
  if (paused) SaveCounters();
}

void LumDefaultEvent::OnApplicationQuit() { SaveCounters(); }

void LumDefaultEvent::SaveCounters() { LumAds::SaveAdsData(); }

void LumDefaultEvent::OnPaid(AdKind kind, const LumAdsAdValue& a) {
  const EventName e = PaidEvent(kind);
  LogManager::Log("Log Paid Event: " + std::string(EventNameText(e)));
  // Paid impressions are reported whether or not the analytics service said it was ready.
  LumAnalytics::Emit(std::string(EventNameText(e)),
                     {{value, NumberText(a.Value)},
                      {ad_platform, std::string(AdsNetworkText(a.Mediation_Platform))},
                      {ad_format, a.Ad_Format},
                      {currency, a.CurrencyCode},
                      {precision, a.Precision},
                      {ad_unit_name, a.UnitID},
                      {ad_source, a.Network},
                      {action_show_ads, std::string(ActionShowAdsText(a.actionShowAds))},
                      {ab_test_name, a.mediationABTestName},
                      {ab_test_variant, a.mediationABTestVariant},
                      {mediation_group_name, a.mediationGroupName}});
  // The ad format goes out in lower case here, while the event above carries it as the ad reported
  // it.
  LumAnalytics::TrackPaidAdEvent(a.Value, Lower(a.Ad_Format), LumLevelManager::CurrentLevel(), a.Network,
                                 ActionShowAdsText(a.actionShowAds));
  LumAppsflyer* attribution = LumGame::Get<LumAppsflyer>();
  // Attribution is optional: without the unit, analytics and the counters still work. If it has
  // not started yet, it queues the revenue event itself.
  if (attribution) attribution->LogRevenue(a);

  // This is a reference to the shared counters, so the additions below change the totals that
  // SaveCounters later stores.
  LumAdsSaveData& d = AdsSaveData();
  switch (kind) {
    case AdKind::AppOpen:
      // App open ads are counted but have no milestone.
      d.AppOpenCount += 1;
      d.AppOpenRevenue += a.Value;
      break;
    case AdKind::Banner:
      d.BannerCount += 1;
      d.BannerRevenue += a.Value;
      // The count is raised first, so the first banner asks for "Banner_1"; a number with no event
      // of that name sends nothing.
      Milestone("Banner_" + std::to_string(d.BannerCount));
      break;
    case AdKind::Interstitial:
      d.InterstitialCount += 1;
      d.InterstitialRevenue += a.Value;
      // Both interstitial kinds share one milestone series: after 3 plain and 2 rewarded ones the
      // name is "Interstitial_5".
      Milestone("Interstitial_" + std::to_string(d.InterstitialCount + d.RewardedInterstitialCount));
      // Attribution gets the count of plain interstitials alone, so it can be lower than the
      // milestone number.
      if (attribution) attribution->LogEventInterstitialAchieved(d.InterstitialCount, d.InterstitialRevenue);
      break;
    case AdKind::RewardVideo:
      d.RewardedVideoCount += 1;
      d.RewardedVideoRevenue += a.Value;
      Milestone("Rewarded_" + std::to_string(d.RewardedVideoCount));
      break;
    case AdKind::RewardedInterstitial:
      d.RewardedInterstitialCount += 1;
      d.RewardedInterstitialRevenue += a.Value;
      Milestone("Interstitial_" + std::to_string(d.InterstitialCount + d.RewardedInterstitialCount));
      break;
  }
}

}  // namespace game
