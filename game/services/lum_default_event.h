#pragma once
// LumDefaultEvent: counts app starts and turns every paid ad impression into the analytics event of its kind, the
// ad revenue report, attribution revenue, the ad counters and their milestones.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/ads/lum_ads_ad_value.h"
#include "game/ads/lum_ads_save_data.h"
#include "game/services/event_name.h"

namespace engine {
class KeyValueStore;
}

namespace game {

class LumDefaultEvent : public engine::Component {
 public:
  enum class AdKind { AppOpen, Banner, Interstitial, RewardedInterstitial, RewardVideo };

  static constexpr const char* kOpenGameCount = "OpenGameCount";
  static constexpr const char* value = "value";
  static constexpr const char* ad_platform = "ad_platform";
  static constexpr const char* ad_format = "ad_format";
  static constexpr const char* currency = "currency";
  static constexpr const char* precision = "precision";
  static constexpr const char* ad_unit_name = "ad_unit_name";
  static constexpr const char* ad_source = "ad_source";
  static constexpr const char* action_show_ads = "action_show_ads";
  static constexpr const char* ab_test_name = "ab_test_name";
  static constexpr const char* ab_test_variant = "ab_test_variant";
  static constexpr const char* mediation_group_name = "mediation_group_name";
  static constexpr const char* USD = "USD";

  /// Every EventName, collected when created.
  std::vector<EventName> events;

  /// The paid-impression counters and revenue totals (read from "AdsSaveData" when the first unit is created,
  /// written when the app goes to the background or quits).
  static LumAdsSaveData& AdsSaveData();

  /// Counts the start, subscribes to the paid-impression callbacks.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  std::string TypeName() const override { return "LumDefaultEvent"; }

  /// Reports one paid impression of kind `kind`.
  void OnPaid(AdKind kind, const LumAdsAdValue& ad);
  /// The analytics event of a kind.
  static EventName PaidEvent(AdKind kind);
  /// The events of the "D0_<minutes>_Minutes" form scheduled on the first start (minutes from the name).
  static std::vector<std::pair<EventName, int>> FirstStartTimedEvents();

  /// The store the counters live in (the process-wide one unless replaced; tests). Null restores.
  static void SetStore(engine::KeyValueStore* store);

 private:
  void SaveCounters();
  std::vector<engine::EventHandle> m_handles;
};

}  // namespace game
