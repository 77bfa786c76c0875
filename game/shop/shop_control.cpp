#include "game/shop/shop_control.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/scroll_view.h"
#include "game/ads/lum_ads.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/home_feature_button.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "game/services/lum_game.h"

namespace game {

void ShopControl::Awake() {
  m_success = LumInAppPurchase::OnPurchaseSuccess.Subscribe([this](IAPProductIDName n) { OnPurchaseSuccess(n); });
}

void ShopControl::OnDestroy() { LumInAppPurchase::OnPurchaseSuccess.Unsubscribe(m_success); }

void ShopControl::OnEnable() { Show(); }

void ShopControl::Show() {
  if (scroll) scroll->SetNormalizedPosition({0, openScrollPos});
  ApplyVisibility();
}

void ShopControl::Hidden() { openScrollPos = 1; }

void ShopControl::ApplyVisibility() {
  if (!GameManager::IsLoaded()) return;
  const DataSaveModule& d = GameManager::dataSave();
  const bool showNoads = !d.isNoAds && !d.isAdsPack, showPack = !d.isAdsPack;
  if (noads) noads->SetActive(showNoads);
  if (noadsPack) noadsPack->SetActive(showPack);
  if (noadsSection) noadsSection->SetActive(showNoads || showPack);
  if (freeCoinPack) freeCoinPack->SetActive(d.freeCoinToday < maxFreeCoinPerDay);
}

void ShopControl::OnPurchaseSuccess(IAPProductIDName) {
  ApplyVisibility();
  for (HomeFeatureButton* b : homeButtons)
    if (b) b->Refresh();
}

void ShopControl::OnClickFreeCoin() {
  SoundManager::Instance().PlaySound(AudioClipType::SFX_GAME_UI_CLICK);
  if (!DoubleClickChecker::CanClick("Shop_Free_Coin")) return;
  LumAds* ads = LumGame::Get<LumAds>();
  if (!ads) {
    engine::Log::Info("ShopControl: no ad manager; the free coins stay on offer");
    return;
  }
  std::weak_ptr<engine::LifeToken> alive = lifeToken();
  ads->ShowRewardVideo(
      [this, alive] {
        // The coins and the count reach the store together, then fly to the counter.
        GameManager::HoldSaves();
        GameManager::dataSave().freeCoinToday += 1;
        ItemManager::RaiseItem(ItemName::COIN, kFreeCoins, "Shop_Free_Coin", ItemSourceType::Reward_Video);
        GameManager::CommitHeldSaves({});
        ItemManager::ShowFlight({{nullptr, ItemName::COIN, kFreeCoins}}, nullptr);
        if (!alive.expired()) ApplyVisibility();
      },
      [] {}, ActionShowAds::Shop_Free_Coin);
}

}  // namespace game
