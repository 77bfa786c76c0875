#include "game/shop/popup_starter_pack.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/game_manager.h"
#include "game/purchases/lum_in_app_purchase.h"

namespace game {

void POPUP_STARTER_PACK::Awake() {
  m_success = LumInAppPurchase::OnPurchaseSuccess.Subscribe([this](IAPProductIDName n) {
    if (n != IAPProductIDName::starter_pack) return;
    // The grant already set the flag and stored it; set here too for packs granted some other way.
    if (GameManager::IsLoaded() && !GameManager::dataSave().isStarterPack) {
      GameManager::dataSave().isStarterPack = true;
      GameManager::SaveData();
    }
    if (gameObject()->activeInHierarchy()) PopupManager::HidePopup(popupName);
  });
}

void POPUP_STARTER_PACK::OnDestroy() { LumInAppPurchase::OnPurchaseSuccess.Unsubscribe(m_success); }

void POPUP_STARTER_PACK::OnClickPurchaseStarterPack() { engine::Log::Info("OnClickPurchaseStarterPack"); }

}  // namespace game
