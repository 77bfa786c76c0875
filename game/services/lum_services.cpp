#include "game/services/lum_services.h"

#include "engine/core/game_object.h"
#include "game/services/file_checker.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_appsflyer.h"
#include "game/services/lum_crashlytics.h"
#include "game/services/lum_default_event.h"
#include "game/services/lum_game.h"
#include "game/services/lum_remote_config.h"
#include "game/services/remote_config_manager.h"

namespace game {

bool LumServices::BuildIsTest() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

engine::GameObject* LumServices::Create(bool isTestMode) {
  if (LumGame* existing = LumGame::Instance()) return existing->gameObject();
  engine::GameObject* object = engine::GameObject::Create("LumGame");
  // The bootstrap first: it reads the service settings the units are made from.
  LumGame* game = object->AddComponent<LumGame>();
  game->isTestMode = isTestMode;
  auto* remote = object->AddComponent<LumRemoteConfig>();
  object->AddComponent<RemoteConfigManager>();
  auto* analytics = object->AddComponent<LumAnalytics>();
  auto* attribution = object->AddComponent<LumAppsflyer>();
  auto* checker = object->AddComponent<FileChecker>();
  auto* crashes = object->AddComponent<LumCrashlytics>();
  object->AddComponent<LumDefaultEvent>();
  game->units = {remote, analytics, attribution, checker, crashes};
  return object;
}

}  // namespace game
