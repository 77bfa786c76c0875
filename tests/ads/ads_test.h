#pragma once
// Shared fixture of the ad tests: the service object's ad part (LumGame, the remote values, LumAds with its
// LumAdmob adapter over a seeded SimulatedAdNetwork) on the virtual clock, a game clock that follows it, a save
// record at a chosen level and an analytics capture.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/ads/ads_settings.h"
#include "game/ads/lum_admob.h"
#include "game/ads/lum_ads.h"
#include "game/ads/simulated_ad_network.h"
#include "game/profile/game_manager.h"
#include "game/services/execute_in_update.h"
#include "game/services/lum_default_event.h"
#include "tests/services/analytics_capture.h"
#include "tests/services/service_test.h"

namespace adstest {

/// Settings where every load fills after half a second and consent is already settled.
inline game::AdsSettings SureSettings() {
  game::AdsSettings s;
  s.consent_required = false;
  for (int i = 0; i < game::kAdFormatCount; ++i) {
    game::AdKindSettings& k = s.Kind(static_cast<game::AdFormat>(i));
    k.fill_rate = 1;
    k.error_rate = 0;
    k.latency_seconds = 0.5;
  }
  return s;
}

/// No gates: every level, no intervals.
inline const char* kOpenConfig =
    R"({"interstitial":{"level_start":0,"capping_time":0},"open_ads":{"on":true,"start_level":0,"capping_time":0,)"
    R"("time_in_background":10},"banner":{"level_show":0},"rewarded_inter":{"level_start":0},"rewarded":{}})";

class AdsTest : public servicestest::ServiceTest {
 protected:
  void ResetEngine() override {
    servicestest::ServiceTest::ResetEngine();
    game::LumAds::ResetStatics();
    game::LumAds::SetStore(store.get());
    game::LumDefaultEvent::SetStore(store.get());
    game::GameManager::ResetForTests();
    game::GameManager::SetStore(store.get());
    game::DataSaveModule record;
    record.level = 5;
    game::GameManager::SetDataSave(record);
    clockOffsetSeconds = 0;
    game::GameManager::SetClock([this] {
      return game::DateTime::FromParts(2026, 3, 1, 9).AddSeconds(engine::Time::unscaledTime() + clockOffsetSeconds);
    });
    game::AdsSettings::Reset();
    game::AdsSettings::SetCurrent(SureSettings());
    capture.Clear();
  }
  void TearDown() override {
    servicestest::ServiceTest::TearDown();
    game::GameManager::SetClock({});
    game::GameManager::ResetForTests();
    game::GameManager::SetStore(nullptr);
    game::LumAds::SetStore(nullptr);
    game::LumDefaultEvent::SetStore(nullptr);
    game::LumAds::ResetStatics();
    game::AdsSettings::Reset();
    capture.Remove();
  }

  /// Builds the ad part of the service object; `adsConfig` is the remote "ads_config" text.
  void Build(const std::string& adsConfig = kOpenConfig, const game::AdsSettings& settings = SureSettings(),
             uint64_t seed = 7) {
    game::AdsSettings::SetCurrent(settings);
    engine::GameObject* root = engine::GameObject::Create("LumGame");
    game = root->AddComponent<game::LumGame>();
    game->isTestMode = true;
    remote = root->AddComponent<game::LumRemoteConfig>();
    remote->RemoteDict["ads_config"] = adsConfig;
    root->AddComponent<game::LumDefaultEvent>();
    engine::GameObject* adsObject = engine::GameObject::Create("LumAds", root->transform());
    engine::GameObject* admobObject = engine::GameObject::Create("LumAdmob", adsObject->transform());
    network = admobObject->AddComponent<game::SimulatedAdNetwork>();
    network->Configure(settings, seed);
    network->SetStore(store.get());
    admob = admobObject->AddComponent<game::LumAdmob>();
    ads = adsObject->AddComponent<game::LumAds>();
    // Only the ad manager: the remote unit keeps the values set here (no fetch replaces them).
    game->units = {ads};
  }
  /// Runs until the game is initialised and the staged loading is done.
  void Start() {
    Seconds(0.1);
    ASSERT_TRUE(game->initialised());
    Seconds(4);
  }
  static void Seconds(double s) {
    const int frames = static_cast<int>(s * 60.0 + 0.5);
    Frames(frames);
  }

  game::LumGame* game = nullptr;
  game::LumRemoteConfig* remote = nullptr;
  game::LumAds* ads = nullptr;
  game::LumAdmob* admob = nullptr;
  game::SimulatedAdNetwork* network = nullptr;
  double clockOffsetSeconds = 0;
  servicestest::AnalyticsCapture capture;
};

}  // namespace adstest
