/*
 * Draws one VIP kind's shop cell in one of two states: on sale, or running with its remaining days
 * and daily claim. Redraw derives everything from VIPManager and keeps no state of its own, so it
 * can be called at any time; it runs on enable, after a purchase of this cell's product and after
 * a claim.
 */
#include "game/shop/shop_vip_pack.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/haptics.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/vip_manager.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "game/services/localize_manager.h"
#include "game/services/localize_ui.h"

namespace game {
namespace {
// The label shows a key that changes; a LocalizeUI on it would write its old key back on a language change.
void SetText(engine::ui::Text* t, const std::string& key, const std::vector<std::string>& args = {}) {
  if (!t) return;
  // With a LocalizeUI present, key and arguments are stored in it before Refresh, and the text is
  // not written directly.
  if (auto* l = t->gameObject()->GetComponent<LocalizeUI>()) {
    l->key = key;
    l->Parameters = args;
    l->Refresh();
  } else {
    t->text = args.empty() ? LocalizeManager::GetText(key) : LocalizeManager::GetTextWith(key, args);
  }
}
}  // namespace

void ShopVIPPack::Awake() {
  m_success = LumInAppPurchase::OnPurchaseSuccess.Subscribe([this](IAPProductIDName n) {
    if (n == product && gameObject()->activeInHierarchy()) Redraw();
  });
}

void ShopVIPPack::OnDestroy() { LumInAppPurchase::OnPurchaseSuccess.Unsubscribe(m_success); }

void ShopVIPPack::OnEnable() { Redraw(); }

void ShopVIPPack::Redraw() {
  const bool active = VIPManager::IsVIP(vipType);
  if (purchaseButton) purchaseButton->SetActive(!active);
  if (claimButton) claimButton->gameObject()->SetActive(active);
  if (!active) {
    SetText(status, "unpurchase");
    // The claim button is already hidden here, so its label and interactable state can stay stale
    // until the pack runs.
    return;
  }
  const VipInfo* v = VIPManager::GetVIPInfo(vipType);
  // Missing info for an active kind shows as 0 days and, below, as not yet claimed.
  SetText(status, "x_day_remains", {std::to_string(v ? v->remainDay : 0)});
  const bool claimed = v && v->dayClaimed;
  if (claimButton) claimButton->SetInteractable(!claimed);
  SetText(claimText, claimed ? "waiting_next_day" : "claim");
}

void ShopVIPPack::OnClickClaim() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  Haptics::Tap();
  VIPManager::ClaimDailyReward(vipType);
  // This cell subscribes only to purchases, so it has to redraw itself after a claim.
  Redraw();
}

}  // namespace game
