/*
 * Builds a single object tree: the bootstrap and the service components share the root object,
 * while the ad manager and its adapter sit on nested children. Pointers gathered along the way are
 * handed to the bootstrap at the end as its unit list. A later call finds the bootstrap through
 * its instance and returns the same root.
 */
#include "game/services/lum_services.h"

#include "engine/core/game_object.h"
#include "game/ads/lum_admob.h"
#include "game/ads/lum_ads.h"
#include "game/services/file_checker.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_appsflyer.h"
#include "game/services/lum_crashlytics.h"
#include "game/services/lum_default_event.h"
#include "game/services/lum_game.h"
#include "game/services/lum_force_wifi.h"
#include "game/services/lum_inapp_review.h"
#include "game/services/lum_notification.h"
#include "game/services/lum_related_apps.h"
#include "game/services/lum_remote_config.h"
#include "game/services/notification_manager.h"
#include "game/services/remote_config_manager.h"

namespace game {

// Used as the default argument of Create, but decided by whether NDEBUG was set when this source
// was compiled, not the caller's.
bool LumServices::BuildIsTest() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

engine::GameObject* LumServices::Create(bool isTestMode) {
  // On a repeated call isTestMode is ignored; the object keeps the mode it was created with.
  if (LumGame* existing = LumGame::Instance()) return existing->gameObject();
  engine::GameObject* object = engine::GameObject::Create("LumGame");
  // The bootstrap first: it reads the service settings the units are made from.
  LumGame* game = object->AddComponent<LumGame>();
  // Set before any other component is attached, so code that runs as they are added already finds
  // the requested mode.
  game->isTestMode = isTestMode;
  auto* remote = object->AddComponent<LumRemoteConfig>();
  // No pointer is kept for this one, LumDefaultEvent or NotificationManager: they live on the
  // object but are not in the unit list.
  object->AddComponent<RemoteConfigManager>();
  auto* analytics = object->AddComponent<LumAnalytics>();
  auto* attribution = object->AddComponent<LumAppsflyer>();
  auto* checker = object->AddComponent<FileChecker>();
  auto* crashes = object->AddComponent<LumCrashlytics>();
  object->AddComponent<LumDefaultEvent>();
  auto* notification = object->AddComponent<LumNotification>();
  object->AddComponent<NotificationManager>();
  auto* review = object->AddComponent<LumInappReview>();
  auto* wifi = object->AddComponent<LumForceWifi>();
  auto* related = object->AddComponent<LumRelatedApps>();
  // The ad manager on a child, its adapter on a child of that (the manager collects adapters among its children).
  engine::GameObject* adsObject = engine::GameObject::Create("LumAds", object->transform());
  engine::GameObject* admobObject = engine::GameObject::Create("LumAdmob", adsObject->transform());
  admobObject->AddComponent<LumAdmob>();
  auto* ads = adsObject->AddComponent<LumAds>();
  // This order is separate from the order of attachment: the checker is the sixth component
  // attached, yet stands eighth here, after the related-apps unit.
  game->units = {remote, analytics, attribution, notification, review, wifi, related, checker, crashes, ads};
  return object;
}

}  // namespace game
