/*
 * Shows two offers according to two flags of the save record, and redraws on enable and after
 * either product is bought. The subscription lasts from Awake to OnDestroy, so a purchase can also
 * arrive while the popup is inactive; it is then ignored, and the next OnEnable redraws.
 */
#include "game/shop/popup_remove_ads.h"

#include "engine/core/game_object.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/game_manager.h"
#include "game/purchases/lum_in_app_purchase.h"

namespace game {

void POPUP_REMOVE_ADS::Awake() {
  m_success = LumInAppPurchase::OnPurchaseSuccess.Subscribe([this](IAPProductIDName n) {
    if (n != IAPProductIDName::noads && n != IAPProductIDName::noads_pack) return;
    if (!gameObject()->activeInHierarchy()) return;
    // Redraw comes first because the test below reads the active flags it has just set.
    Redraw();
    if (!groupRemoveAds->activeSelf() && !groupRemoveAdsPack->activeSelf()) PopupManager::HidePopup(popupName);
  });
}

void POPUP_REMOVE_ADS::OnDestroy() { LumInAppPurchase::OnPurchaseSuccess.Unsubscribe(m_success); }

void POPUP_REMOVE_ADS::OnEnable() {
  PopupBase::OnEnable();
  Redraw();
}

void POPUP_REMOVE_ADS::Redraw() {
  const DataSaveModule& d = GameManager::dataSave();
  if (groupRemoveAds) groupRemoveAds->SetActive(!d.isNoAds);
  if (groupRemoveAdsPack) groupRemoveAdsPack->SetActive(!d.isAdsPack);
}

}  // namespace game
