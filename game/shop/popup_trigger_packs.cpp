/*
 * Picks one VIP kind that is not active whenever the popup is enabled and shows only that kind's
 * object. OnEnable shuffles the three kinds, ChooseOffer takes the first inactive one, and
 * m_offered keeps the result until the next enable.
 */
#include "game/shop/popup_trigger_packs.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/vip_manager.h"
#include "game/purchases/lum_in_app_purchase.h"

namespace game {

VipType POPUP_TRIGGER_PACKS::ChooseOffer(std::array<VipType, 3> order, bool (*isActive)(VipType)) {
  // For the order VIP7, VIP3, VIP30 with only VIP7 active, the loop skips VIP7 and returns VIP3.
  for (VipType t : order)
    if (!isActive(t)) return t;
  return VipType::NONE;
}

void POPUP_TRIGGER_PACKS::Awake() {
  // Any purchase while the offer shows closes it.
  m_success = LumInAppPurchase::OnPurchaseSuccess.Subscribe([this](IAPProductIDName) {
    if (gameObject()->activeInHierarchy()) PopupManager::HidePopup(popupName);
  });
}

void POPUP_TRIGGER_PACKS::OnDestroy() { LumInAppPurchase::OnPurchaseSuccess.Unsubscribe(m_success); }

void POPUP_TRIGGER_PACKS::OnEnable() {
  PopupBase::OnEnable();
  std::array<VipType, 3> order = {VipType::VIP3, VipType::VIP7, VipType::VIP30};
  // Fisher-Yates on the game's one seeded source: every order equally likely.
  for (int i = 2; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
  m_offered = ChooseOffer(order, [](VipType t) { return VIPManager::IsVIP(t); });
  // NONE matches none of the three kinds, so every object is then switched off.
  if (VIP3) VIP3->SetActive(m_offered == VipType::VIP3);
  if (VIP7) VIP7->SetActive(m_offered == VipType::VIP7);
  if (VIP30) VIP30->SetActive(m_offered == VipType::VIP30);
}

}  // namespace game
