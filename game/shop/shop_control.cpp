/*
 * Switches the shop's cells on or off from the save record and closes the gaps that hidden cells
 * leave. RecordLayout measures the list and the remove-ads section once, while every cell is still
 * in its built place; each later ApplyVisibility sets the active flags and then restacks from
 * those measurements. Enabling the page, a successful purchase and a finished free-coins video all
 * lead to ApplyVisibility. Until RecordLayout has run, cells still hide but nothing moves.
 */
#include "game/shop/shop_control.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/ads/lum_ads.h"
#include "game/frontend/double_click_checker.h"
#include "game/frontend/home_feature_button.h"
#include "game/frontend/sound_manager.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/profile/vip_manager.h"
#include "game/purchases/lum_in_app_purchase.h"
#include "game/services/lum_game.h"

namespace game {

void ShopControl::Awake() {
  m_success = LumInAppPurchase::OnPurchaseSuccess.Subscribe([this](IAPProductIDName n) { OnPurchaseSuccess(n); });
  // A claimed day takes the VIP badge off the home button.
  m_claim = VIPManager::OnClaimDailyReward.Subscribe([this](VipType) {
    for (HomeFeatureButton* b : homeButtons)
      if (b) b->Refresh();
  });
}

void ShopControl::OnDestroy() {
  LumInAppPurchase::OnPurchaseSuccess.Unsubscribe(m_success);
  VIPManager::OnClaimDailyReward.Unsubscribe(m_claim);
}

void ShopControl::OnEnable() { Show(); }

// The scroll position is not reset here: a value given to SetOpenScrollPos must be in place before
// the page is enabled, and it stays in force until Hidden puts it back to 1.
void ShopControl::Show() {
  if (scroll) scroll->SetNormalizedPosition({0, openScrollPos});
  ApplyVisibility();
}

void ShopControl::Hidden() { openScrollPos = 1; }

ShopControl::Stack ShopControl::Record(engine::ui::RectTransform* parent) {
  Stack s;
  if (!parent) return s;
  s.parent = parent;
  s.height = parent->sizeDelta().y;
  for (engine::Transform* t : parent->transform()->children())
    if (auto* r = engine::ui::RectTransform::Of(t->gameObject())) {
      s.children.push_back(r);
      s.tops.push_back(r->anchoredPosition().y);
    }
  // A slot is the distance from one cell's top to the next one's, spacing included; the last slot
  // reaches the parent's bottom edge. With height 300 and tops 0, -100 and -220, the slots are
  // 100, 120 and 80. This relies on children being ordered top to bottom, with y falling
  // downwards.
  for (size_t i = 0; i < s.children.size(); ++i)
    s.slots.push_back(s.tops[i] - (i + 1 < s.children.size() ? s.tops[i + 1] : -s.height));
  return s;
}

float ShopControl::Restack(const Stack& s, float (*shrink)(const ShopControl&, engine::ui::RectTransform*),
                           const ShopControl& self) {
  if (!s.parent || s.children.empty()) return s.height;
  // Positions are rebuilt from the recorded tops and slots, never from the current ones, so
  // repeated calls do not drift and a cell shown again gets its room back. In the example of 100,
  // 120 and 80, hiding the middle cell puts the third at -100 and the parent's height at 180.
  float y = s.tops.front(), removed = 0;
  for (size_t i = 0; i < s.children.size(); ++i) {
    engine::ui::RectTransform* c = s.children[i];
    if (!c->gameObject()->activeSelf()) {
      removed += s.slots[i];
      continue;
    }
    c->SetAnchoredPosition({c->anchoredPosition().x, y});
    // A cell that became shorter keeps its own top; only the cells below it move up by the
    // difference.
    const float less = shrink ? shrink(self, c) : 0;
    removed += less;
    y -= s.slots[i] - less;
  }
  const float height = s.height - removed;
  s.parent->SetSizeDelta({s.parent->sizeDelta().x, height});
  return height;
}

void ShopControl::RecordLayout() {
  m_list = Record(scroll ? scroll->content : nullptr);
  m_section = Record(noadsSection ? engine::ui::RectTransform::Of(noadsSection) : nullptr);
}

void ShopControl::RebuildLayout() {
  if (!m_section.parent && !m_list.parent) return;
  // The section must be restacked before the list, because the list's shrink function reads the
  // section's new height. If the section goes from 240 to 140, the list cells below it rise by
  // 100. An inactive section loses its whole slot instead, without shrink being asked.
  Restack(m_section, nullptr, *this);
  Restack(
      m_list,
      [](const ShopControl& self, engine::ui::RectTransform* child) {
        // The remove-ads section is shorter by what it closed up inside.
        return child == self.m_section.parent ? self.m_section.height - child->sizeDelta().y : 0.0f;
      },
      *this);
}

void ShopControl::ApplyVisibility() {
  if (!GameManager::IsLoaded()) return;
  const DataSaveModule& d = GameManager::dataSave();
  // Owning the pack removes both offers, while owning only no-ads leaves the pack on sale.
  const bool showNoads = !d.isNoAds && !d.isAdsPack, showPack = !d.isAdsPack;
  if (noads) noads->SetActive(showNoads);
  if (noadsPack) noadsPack->SetActive(showPack);
  if (noadsSection) noadsSection->SetActive(showNoads || showPack);
  // With a limit of 1, a count of 0 shows the cell and a count of 1 hides it.
  if (freeCoinPack) freeCoinPack->SetActive(d.freeCoinToday < maxFreeCoinPerDay);
  if (starterPack) starterPack->SetActive(!d.isStarterPack);
  // Must follow the SetActive calls, since restacking reads each cell's active flag.
  RebuildLayout();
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
  // The shop may be destroyed before the video's callback runs. The reward uses only static calls
  // and is paid regardless; the token guards the one step that touches this object.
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
