/*
 * Checks the configured app version shortly after start and after each fetch, and shows or
 * dismisses the update prompt. Both delayed checks end in CheckForUpdate, and the update button
 * leads to the store page.
 */
#include "game/frontend/update_manager.h"

#include "engine/core/game_object.h"
#include "engine/routine/routines.h"
#include "game/frontend/frontend_settings.h"
#include "game/frontend/store_page.h"

#ifndef SCREWFALL_VERSION_CODE
#define SCREWFALL_VERSION_CODE 1
#endif

namespace game {

int UpdateManager::InstalledVersionCode() { return SCREWFALL_VERSION_CODE; }

void UpdateManager::Awake() {
  if (groupUpdateUI) groupUpdateUI->SetActive(false);
  m_fetch = FrontendSettings::OnFetchComplete().Subscribe(
      [this](bool) { engine::Routines::Invoke(this, kCheckDelay, [this] { CheckForUpdate(); }); });
}

void UpdateManager::Start() {
  // The shipped configuration counts as the first fetch of the run.
  engine::Routines::Invoke(this, kCheckDelay, [this] { CheckForUpdate(); });
}

// The subscription captures this object, so it must end with it.
void UpdateManager::OnDestroy() { FrontendSettings::OnFetchComplete().Unsubscribe(m_fetch); }

void UpdateManager::CheckForUpdate() {
  FrontendSettings::UpdateConfig c = FrontendSettings::Current().update_config;
  // Any difference counts, even a lower number: installed 10200 with 10100 configured still
  // prompts.
  if (!c.on || c.version == InstalledVersionCode()) return;
  if (groupUpdateUI) groupUpdateUI->SetActive(true);
  if (btLater) btLater->SetActive(!c.force);
}

void UpdateManager::HidePopupUpdate() {
  if (groupUpdateUI) groupUpdateUI->SetActive(false);
}

void UpdateManager::OnClickUpdate() { StorePage::OpenStore(); }

}  // namespace game
