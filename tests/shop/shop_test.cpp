// The shop page and its offers: the remove-ads cells follow what is owned, the free coins pay once by video, the
// VIP cells switch from buying to claiming, and the VIP offer picks a kind that does not run.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/profile/vip_manager.h"
#include "game/services/localize_manager.h"
#include "game/shop/popup_remove_ads.h"
#include "game/shop/popup_trigger_packs.h"
#include "game/shop/shop_control.h"
#include "game/shop/shop_vip_pack.h"
#include "engine/resources/resources.h"
#include "tests/purchases/purchase_test.h"

namespace {

using game::IAPProductIDName;
using game::ItemName;
using game::VipType;

class Shop : public purchasetest::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    engine::Resources::SetRoot(SCREWFALL_SOURCE_RESOURCES);
  }
  // Builds a bare page holding only the objects the tests look at. The fields are assigned before
  // Show(), which sets the visibility of the cells from what is owned at that time.
  game::ShopControl* MakeShop() {
    engine::GameObject* page = engine::GameObject::Create("page_shop");
    auto obj = [&](const char* name) { return engine::GameObject::Create(name, page->transform()); };
    engine::GameObject* section = obj("section");
    engine::GameObject* noads = engine::GameObject::Create("noads", section->transform());
    engine::GameObject* pack = engine::GameObject::Create("pack", section->transform());
    engine::GameObject* free = obj("free");
    auto* shop = page->AddComponent<game::ShopControl>();
    shop->noadsSection = section;
    shop->noads = noads;
    shop->noadsPack = pack;
    shop->freeCoinPack = free;
    shop->Show();
    return shop;
  }
  // Needs `unit`, so MakeUnit() has to come first. The half second gives the purchase time to
  // finish and the open page or popup time to react, so callers can check the result straight
  // away.
  void Buy(IAPProductIDName name) {
    unit->BuyProduct(name);
    Seconds(0.5);
  }
};

TEST_F(Shop, RemoveAdsCellsFollowWhatIsOwned) {
  MakeUnit();
  game::ShopControl* shop = MakeShop();
  EXPECT_TRUE(shop->noads->activeSelf() && shop->noadsPack->activeSelf() && shop->noadsSection->activeSelf());
  Buy(IAPProductIDName::noads);
  EXPECT_FALSE(shop->noads->activeSelf());
  EXPECT_TRUE(shop->noadsPack->activeSelf()) << "the pack is still offered after the plain remove-ads";
  EXPECT_TRUE(shop->noadsSection->activeSelf());
  Buy(IAPProductIDName::noads_pack);
  // The section goes only when both of its cells are gone. The page follows the purchase by itself
  // here, without another Show().
  EXPECT_FALSE(shop->noads->activeSelf() || shop->noadsPack->activeSelf() || shop->noadsSection->activeSelf());
  // Shown again later: still hidden.
  shop->Show();
  EXPECT_FALSE(shop->noadsSection->activeSelf());
}

TEST_F(Shop, RemoveAdsPopupDropsTheGroupsBought) {
  MakeUnit();
  engine::GameObject* root = engine::GameObject::Create("POPUP_REMOVE_ADS");
  // Kept inactive until both groups are assigned, so that the popup finds its fields set when it
  // is switched on.
  root->SetActive(false);
  engine::GameObject* a = engine::GameObject::Create("groupRemoveAds", root->transform());
  engine::GameObject* b = engine::GameObject::Create("groupRemoveAdsPack", root->transform());
  auto* popup = root->AddComponent<game::POPUP_REMOVE_ADS>();
  popup->groupRemoveAds = a;
  popup->groupRemoveAdsPack = b;
  root->SetActive(true);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  // The pack includes the plain remove-ads, so this one purchase removes both groups; buying only
  // noads on the shop page left the pack on offer.
  Buy(IAPProductIDName::noads_pack);
  EXPECT_FALSE(a->activeSelf() || b->activeSelf());
}

TEST_F(Shop, FreeCoinsPayTwentyOnceAndOnlyForAWatchedVideo) {
  adstest::AdsTest::Build();
  Start();
  game::ShopControl* shop = MakeShop();
  ASSERT_TRUE(shop->freeCoinPack->activeSelf());
  shop->OnClickFreeCoin();
  // The video needs time to run before it can be closed, 16.2 seconds in all. The assertion stops
  // the test if nothing could be closed, since the coin checks would then mean nothing.
  Seconds(1.1 + 15.1);
  ASSERT_TRUE(network->CloseShowing());
  Frames(3);
  EXPECT_EQ(Value(ItemName::COIN), 20);
  EXPECT_EQ(game::GameManager::dataSave().freeCoinToday, 1);
  EXPECT_FALSE(shop->freeCoinPack->activeSelf());
  // Never again, also on later days.
  game::GameManager::dataSave().lastDay = 0;
  shop->Show();
  EXPECT_FALSE(shop->freeCoinPack->activeSelf());
}

TEST_F(Shop, WithoutAVideoTheFreeCoinsStayOnOffer) {
  game::AdsSettings s = adstest::SureSettings();
  // A fill rate of 0 leaves no rewarded video to show, so the click ends without a reward. The
  // offer must not be used up by that, or the player would lose the coins for good.
  s.rewarded_video.fill_rate = 0;
  adstest::AdsTest::Build(adstest::kOpenConfig, s);
  Start();
  game::ShopControl* shop = MakeShop();
  shop->OnClickFreeCoin();
  Seconds(3);
  EXPECT_EQ(Value(ItemName::COIN), 0);
  EXPECT_TRUE(shop->freeCoinPack->activeSelf());
}

TEST_F(Shop, VipCellBuysThenClaimsOncePerDay) {
  MakeUnit();
  engine::GameObject* cell = engine::GameObject::Create("cell");
  cell->SetActive(false);
  engine::GameObject* buy = engine::GameObject::Create("buy", cell->transform());
  engine::GameObject* claimObject = engine::GameObject::Create("claim", cell->transform());
  auto* claim = claimObject->AddComponent<engine::ui::Button>();
  auto* claimText = engine::GameObject::Create("t", claimObject->transform())->AddComponent<engine::ui::Text>();
  auto* status = engine::GameObject::Create("status", cell->transform())->AddComponent<engine::ui::Text>();
  auto* pack = cell->AddComponent<game::ShopVIPPack>();
  // The VIP kind and the product have to belong together: the kind is what the cell shows and
  // claims, the product is what the purchase button stands for.
  pack->vipType = VipType::VIP30;
  pack->product = IAPProductIDName::vip_30_days;
  pack->purchaseButton = buy;
  pack->claimButton = claim;
  pack->claimText = claimText;
  pack->status = status;
  cell->SetActive(true);
  EXPECT_TRUE(buy->activeSelf());
  EXPECT_FALSE(claimObject->activeSelf());
  EXPECT_EQ(status->text, game::LocalizeManager::GetText("unpurchase"));
  Buy(IAPProductIDName::vip_30_days);
  EXPECT_FALSE(buy->activeSelf());
  EXPECT_TRUE(claimObject->activeSelf());
  EXPECT_TRUE(claim->interactable());
  // The full 30 days are shown right after the purchase, and the first claim is open on that same
  // day.
  EXPECT_EQ(status->text, game::LocalizeManager::GetText("x_day_remains", 30));
  EXPECT_EQ(claimText->text, game::LocalizeManager::GetText("claim"));
  pack->OnClickClaim();
  EXPECT_EQ(Value(ItemName::TICKET_SILVER), 3);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 3);
  EXPECT_FALSE(claim->interactable());
  EXPECT_EQ(claimText->text, game::LocalizeManager::GetText("waiting_next_day"));
  // Calling the handler directly goes round the disabled button, so this shows that the claim
  // itself refuses a second payment on the same day: the tickets stay at 3 and do not become 6.
  pack->OnClickClaim();
  EXPECT_EQ(Value(ItemName::TICKET_SILVER), 3);
}

TEST(TriggerPacks, OfferIsTheFirstKindOfTheShuffledOrderThatDoesNotRun) {
  using A = std::array<VipType, 3>;
  // Static storage lets the lambda below read the variable without capturing it. The loop has to
  // set it before each ChooseOffer call, because the lambda sees only its current value.
  static VipType running;
  auto only = [](VipType t) { return t == running; };
  struct Case {
    A order;
    VipType runs;
    VipType offer;
  };
  // Order VIP3, VIP7, VIP30 with VIP3 running skips the first and offers VIP7; with NONE running
  // the first is taken. In the last row the running kind stands at the end, so it does not affect
  // the choice of VIP7.
  const Case cases[] = {
      {{VipType::VIP3, VipType::VIP7, VipType::VIP30}, VipType::NONE, VipType::VIP3},
      {{VipType::VIP3, VipType::VIP7, VipType::VIP30}, VipType::VIP3, VipType::VIP7},
      {{VipType::VIP30, VipType::VIP3, VipType::VIP7}, VipType::VIP30, VipType::VIP3},
      {{VipType::VIP7, VipType::VIP30, VipType::VIP3}, VipType::VIP3, VipType::VIP7},
  };
  for (const Case& c : cases) {
    running = c.runs;
    EXPECT_EQ(game::POPUP_TRIGGER_PACKS::ChooseOffer(c.order, only), c.offer);
  }
  // When every kind runs there is nothing left to offer, and the answer is NONE instead of a kind
  // from the list.
  EXPECT_EQ(game::POPUP_TRIGGER_PACKS::ChooseOffer({VipType::VIP3, VipType::VIP7, VipType::VIP30},
                                                   [](VipType) { return true; }),
            VipType::NONE);
}

}  // namespace
