// The purchase unit over the local test store: each product grants exactly its reward list and effect, only paid
// and verified transactions grant, each transaction grants once however often it is delivered, and a payment a
// crash cut off before its grant is granted at the next start.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/resources/resources.h"
#include "game/ads/lum_ads.h"
#include "game/profile/vip_manager.h"
#include "game/purchases/in_app_purchase_database.h"
#include "game/purchases/lum_in_app_purchase_button.h"
#include "game/purchases/purchase_ledger.h"
#include "game/purchases/purchase_receipt.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/purchases/purchase_test.h"

namespace {

using game::IAPProductIDName;
using game::ItemName;
using game::LocalTestStore;
using game::LumInAppPurchase;
using game::VipType;
using Outcome = LocalTestStore::Outcome;

// Drives purchases through the local test store and checks what the player ends up with.
// BuyProduct starts a payment, the store delivers it with a signed receipt after a delay, and the
// unit grants the rewards, notes the transaction in its ledger and answers Complete, or answers
// Pending and grants nothing. Tests therefore need MakeUnit before buying and some run time
// afterwards. RestartUnit plays a new start over the same saved data, which is how repeated and
// interrupted deliveries are tried. The items here are compared by count; the battle pass is an
// unlock and is checked apart.
constexpr ItemName kCounted[] = {ItemName::TICKET_MAGIC, ItemName::TICKET_SILVER, ItemName::COIN,
                                 ItemName::BATTLE_PASS_TICKET, ItemName::LUCKY_SPIN_PROCESS};

// Gives a marker text when the event or the parameter is missing, so a comparison fails with a
// readable message instead of following a null pointer.
std::string Param(const game::AnalyticsEvent* e, const std::string& name) {
  if (!e) return "<no event>";
  for (const auto& [k, v] : e->params)
    if (k == name) return v;
  return "<no " + name + ">";
}

// Records success announcements for the tests. The event is static and the handler captures this,
// so TearDown must unsubscribe it; otherwise a later purchase would write into a destroyed
// fixture.
class Purchases : public purchasetest::PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    // Must come before a test calls MakeUnit, so that the unit sells the shipped catalogue.
    engine::Resources::SetRoot(SCREWFALL_SOURCE_RESOURCES);
    m_success = LumInAppPurchase::OnPurchaseSuccess.Subscribe([this](IAPProductIDName n) { announced.push_back(n); });
  }
  void TearDown() override {
    LumInAppPurchase::OnPurchaseSuccess.Unsubscribe(m_success);
    PurchaseTest::TearDown();
  }
  // Takes a copy of the counts, so two snapshots can be compared whole and an item granted by
  // mistake shows up as well as a missing one.
  std::map<ItemName, int> Wallet() const {
    std::map<ItemName, int> w;
    for (ItemName n : kCounted) w[n] = Value(n);
    return w;
  }
  void Buy(IAPProductIDName name) {
    unit->BuyProduct(name);
    // Half a second outlasts a delivery delay of 0.3 s, so the result is in when this returns.
    // With a longer delay the payment is still open.
    Seconds(0.5);
  }
  std::vector<IAPProductIDName> announced;

 private:
  engine::EventHandle m_success = 0;
};

TEST_F(Purchases, EachProductGrantsExactlyItsRewardListAndEffect) {
  MakeUnit();
  ASSERT_TRUE(LumInAppPurchase::isInitialized);
  const auto catalogue = game::InAppPurchaseDatabase::Load();
  ASSERT_EQ(catalogue.Products.size(), 22u);
  int reported = 0;
  for (const auto& entry : catalogue.Products) {
    const IAPProductIDName name = entry.ProductName;
    SCOPED_TRACE(game::IAPProductIDNameText(name));
    // Taken anew for each product because the purchases pile up in one save.
    auto before = Wallet();
    const bool passBefore = game::ItemManager::IsItemUnlocked(ItemName::BATTLE_PASS_VIP, 1);
    announced.clear();
    Buy(name);
    std::map<ItemName, int> expected = before;
    bool grantsPass = false;
    for (const auto& r : entry.Rewards) {
      // The pass must stay out of the expected counts: Wallet never has a key for it, so the maps
      // would differ even after a correct grant.
      if (r.name == ItemName::BATTLE_PASS_VIP) grantsPass = true;
      else expected[r.name] += r.value;
    }
    EXPECT_EQ(Wallet(), expected);
    // Once unlocked by one product the pass stays unlocked for those after it, hence the "or" with
    // the earlier state.
    EXPECT_EQ(game::ItemManager::IsItemUnlocked(ItemName::BATTLE_PASS_VIP, 1), passBefore || grantsPass);
    EXPECT_EQ(announced, std::vector<IAPProductIDName>{name});
    EXPECT_EQ(capture.Count("Purchase_Success"), ++reported);
    const auto& d = game::GameManager::dataSave();
    switch (name) {
      // The flags last through the loop, so expecting isAdsPack to be false relies on noads
      // standing before noads_pack in the catalogue.
      case IAPProductIDName::noads: EXPECT_TRUE(d.isNoAds); EXPECT_FALSE(d.isAdsPack); break;
      case IAPProductIDName::noads_pack: EXPECT_TRUE(d.isNoAds && d.isAdsPack); break;
      case IAPProductIDName::starter_pack: EXPECT_TRUE(d.isStarterPack); break;
      case IAPProductIDName::vip_3_days: EXPECT_TRUE(game::VIPManager::IsVIP(VipType::VIP3)); break;
      case IAPProductIDName::vip_7_days: EXPECT_TRUE(game::VIPManager::IsVIP(VipType::VIP7)); break;
      case IAPProductIDName::vip_30_days: EXPECT_TRUE(game::VIPManager::IsVIP(VipType::VIP30)); break;
      default: break;
    }
  }
  // Each purchase has its own ledger entry, and the empty unfinished list shows that the store was
  // told of each grant.
  EXPECT_EQ(unit->ledger().Size(), 22u);
  EXPECT_TRUE(TestStore()->UnfinishedTransactions().empty());
  // What was granted is in the store: a restart reads the same wallet.
  const std::string stored = store->GetString(game::GameManager::kDataKey);
  EXPECT_NE(stored.find("\"isNoAds\":true"), std::string::npos);
}

TEST_F(Purchases, CancelledFailedAndDeferredGrantNothingUntilTheyComplete) {
  MakeUnit();
  const auto start = Wallet();
  struct Case {
    Outcome outcome;
    const char* reason;
  };
  for (const Case& c : {Case{Outcome::Cancelled, "UserCancelled"}, Case{Outcome::Failed, "PaymentDeclined"}}) {
    LocalTestStore::outcome = c.outcome;
    // Counted before each attempt because the capture keeps the events of the earlier case.
    const int fails = capture.Count("Purchase_Fail");
    Buy(IAPProductIDName::magic_ticket_10);
    EXPECT_EQ(Wallet(), start);
    EXPECT_TRUE(announced.empty());
    ASSERT_EQ(capture.Count("Purchase_Fail"), fails + 1);
    EXPECT_EQ(Param(capture.Last("Purchase_Fail"), "Reason"), c.reason);
    EXPECT_EQ(Param(capture.Last("Purchase_Fail"), "ID"), "com.screwfall.game.magic_ticket_10");
  }
  LocalTestStore::outcome = Outcome::Deferred;
  Buy(IAPProductIDName::magic_ticket_30);
  // Far longer than the delivery delay, to show that a deferred payment is held back and not
  // merely late.
  Seconds(5);
  EXPECT_EQ(Wallet(), start);
  const auto deferred = TestStore()->DeferredTransactions();
  ASSERT_EQ(deferred.size(), 1u);
  // Still waiting after a restart.
  RestartUnit();
  EXPECT_EQ(Wallet(), start);
  // The id was read before the restart, so the waiting transaction must have kept it in the saved
  // record.
  ASSERT_TRUE(TestStore()->CompleteDeferred(deferred[0]));
  Seconds(0.5);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), start.at(ItemName::TICKET_MAGIC) + 30);
  EXPECT_EQ(announced, std::vector<IAPProductIDName>{IAPProductIDName::magic_ticket_30});
  EXPECT_FALSE(TestStore()->CompleteDeferred(deferred[0]));  // approved once
  Seconds(0.5);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), start.at(ItemName::TICKET_MAGIC) + 30);
}

TEST_F(Purchases, ForgedForeignMismatchedAndReplayedReceiptsGrantNothing) {
  MakeUnit();
  Buy(IAPProductIDName::magic_ticket_10);
  ASSERT_EQ(Value(ItemName::TICKET_MAGIC), 10);
  const std::string key = game::PurchaseReceipt::InstallKey(*store);
  // Signs whatever it is given, so a receipt can carry a valid signature and still name the wrong
  // product or transaction.
  auto receipt = [](const std::string& tx, const std::string& product, const std::string& signKey) {
    game::PurchaseReceipt r;
    r.transactionId = tx;
    r.productId = product;
    r.purchaseTime = 1;
    r.Sign(signKey);
    return r.ToText();
  };
  // The largest amount is easy to see in the wallet: one wrong grant would turn 10 into 610.
  const std::string magic = LumInAppPurchase::GetProductID(IAPProductIDName::magic_ticket_600);
  struct Case {
    const char* what;
    game::StorePurchase purchase;
    game::PurchaseProcessingResult answer;
    const char* logged;
  };
  const std::string tx1 = game::PurchaseReceipt::RandomHex(16), tx2 = game::PurchaseReceipt::RandomHex(16);
  game::PurchaseReceipt forged;
  forged.transactionId = tx1;
  forged.productId = magic;
  forged.signature = std::string(64, '0');
  // Each case spoils one thing. Five of them share tx1, so a refused delivery must leave nothing
  // behind that changes the next answer. In the last one purchase and receipt agree on "1", so it
  // is the id itself that is refused.
  const std::vector<Case> cases = {
      {"forged signature", {magic, tx1, forged.ToText()}, game::PurchaseProcessingResult::Pending, "signature"},
      {"another install's key", {magic, tx1, receipt(tx1, magic, std::string(64, 'f'))},
       game::PurchaseProcessingResult::Pending, "signature"},
      {"another product's receipt",
       {magic, tx1, receipt(tx1, LumInAppPurchase::GetProductID(IAPProductIDName::magic_ticket_10), key)},
       game::PurchaseProcessingResult::Pending, "another product"},
      {"another transaction's receipt", {magic, tx1, receipt(tx2, magic, key)},
       game::PurchaseProcessingResult::Pending, "another transaction"},
      {"not a receipt", {magic, tx1, "{garbage"}, game::PurchaseProcessingResult::Pending, "does not read"},
      {"bad transaction id", {magic, "1", receipt("1", magic, key)}, game::PurchaseProcessingResult::Pending,
       "another transaction"},
  };
  for (const Case& c : cases) {
    // Opened inside the loop so that a message from an earlier case cannot satisfy this one.
    testsupport::LogCapture log;
    EXPECT_EQ(unit->ProcessPurchase(c.purchase), c.answer) << c.what;
    EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 10) << c.what;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << c.what;
  }
  EXPECT_EQ(announced.size(), 1u);
  // A genuine receipt delivered twice: the second delivery is answered but pays nothing.
  const std::string tx3 = game::PurchaseReceipt::RandomHex(16);
  const game::StorePurchase real{magic, tx3, receipt(tx3, magic, key)};
  EXPECT_EQ(unit->ProcessPurchase(real), game::PurchaseProcessingResult::Complete);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 610);
  testsupport::LogCapture log;
  // The repeat is answered with Complete although it pays nothing, so that the store can close the
  // transaction instead of delivering it again.
  EXPECT_EQ(unit->ProcessPurchase(real), game::PurchaseProcessingResult::Complete);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 610);
  EXPECT_TRUE(log.Contains("granted before"));
  // ... also after a restart (the ledger is stored).
  RestartUnit();
  EXPECT_EQ(unit->ProcessPurchase(real), game::PurchaseProcessingResult::Complete);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 610);
  // One announcement for the purchase at the top and one for the first genuine delivery; the two
  // repeats add none.
  EXPECT_EQ(announced.size(), 2u);
}

TEST_F(Purchases, PaidButNotGrantedIsGrantedOnceAtTheNextStartAndOnlyOnce) {
  MakeUnit();
  LocalTestStore::deliverySeconds = 1000;  // the game goes down before the store hands the payment over
  unit->BuyProduct(IAPProductIDName::bag_bundle);
  Seconds(0.5);
  // The payment is already on record as unfinished before delivery, which is what lets the next
  // start find it.
  ASSERT_EQ(TestStore()->UnfinishedTransactions().size(), 1u);
  EXPECT_EQ(Value(ItemName::COIN), 0);
  // Put back for the rest of the test: the timing of the magic_ticket_60 purchase below counts on
  // 0.3 s.
  LocalTestStore::deliverySeconds = 0.3;
  RestartUnit();
  EXPECT_EQ(Value(ItemName::COIN), 1500);
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 30);
  EXPECT_TRUE(TestStore()->UnfinishedTransactions().empty());
  EXPECT_EQ(capture.Count("Purchase_Success"), 0);  // not started in this run: granted, not reported
  RestartUnit();
  EXPECT_EQ(Value(ItemName::COIN), 1500);

  // Granted and stored, but the store never heard "done" (killed in between): delivered again, paid once.
  unit->BuyProduct(IAPProductIDName::magic_ticket_60);
  // About 0.293 s, just under the 0.3 s delay, so the record saved next still lists the payment as
  // unconfirmed. The 0.2 s after it carry the run past the delivery, and 30 + 60 gives 90.
  Seconds(0.31 - 1.0 / 60);
  const std::string paidButUnconfirmed = store->GetString(LocalTestStore::kStoreKey);
  Seconds(0.2);
  ASSERT_EQ(Value(ItemName::TICKET_MAGIC), 90);
  // Only the store's own record goes back in time; wallet and ledger keep the grant. The restart
  // delivers the payment again, and without the ledger entry the wallet would reach 150.
  store->SetString(LocalTestStore::kStoreKey, paidButUnconfirmed);
  RestartUnit();
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 90);
  EXPECT_TRUE(TestStore()->UnfinishedTransactions().empty());
}

TEST_F(Purchases, OwnedNonConsumablesComeBackAtStartWithoutASuccessReport) {
  MakeUnit();
  Buy(IAPProductIDName::noads_pack);
  ASSERT_TRUE(game::GameManager::dataSave().isAdsPack);
  EXPECT_EQ(Value(ItemName::COIN), 500);
  const int reported = capture.Count("Purchase_Success");
  // A normal restart: handed back, already granted, nothing paid again.
  RestartUnit();
  EXPECT_EQ(Value(ItemName::COIN), 500);
  // A reinstall: a fresh save and ledger, the store still knows what the player owns.
  game::GameManager::SetDataSave(game::DataSaveModule{});
  // The store's record lies under a key of its own and is left alone, so ownership can only come
  // back from there.
  store->DeleteKey(game::PurchaseLedger::kKey);
  RestartUnit();
  const auto& d = game::GameManager::dataSave();
  EXPECT_TRUE(d.isAdsPack && d.isNoAds);
  EXPECT_TRUE(game::LumAds::IsRemoveAds());
  // Compared with the count from before both restarts: a product handed back is not a purchase
  // made in this run.
  EXPECT_EQ(capture.Count("Purchase_Success"), reported);
  // Bought once for good: the store does not charge for it again.
  const int fails = capture.Count("Purchase_Fail");
  Buy(IAPProductIDName::noads_pack);
  EXPECT_EQ(capture.Count("Purchase_Fail"), fails + 1);
  EXPECT_EQ(Param(capture.Last("Purchase_Fail"), "Reason"), "DuplicateTransaction");
}

TEST_F(Purchases, RemoveAdsStopsBannersAndInterstitials) {
  Build();
  Start();
  MakeUnit();
  ads->ShowBanner();
  Seconds(0.2);
  // Makes sure a banner was really up, or its absence after the purchase would prove nothing.
  ASSERT_FALSE(network->VisibleBanners().empty());
  Buy(IAPProductIDName::noads);
  EXPECT_TRUE(network->VisibleBanners().empty());
  int closed = 0;
  // The callback must still run, exactly once, when no ad is shown, since a caller waiting for it
  // would otherwise hang.
  ads->ShowInterstitial([&closed] { ++closed; }, game::ActionShowAds::Level_Complete);
  Seconds(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(network->showing().has_value());
  // The purchase must also hold for later requests, not just take down the banner that was up.
  ads->ShowBanner();
  Seconds(0.5);
  EXPECT_TRUE(network->VisibleBanners().empty());
}

TEST_F(Purchases, AVipPassStopsInterstitialsAndBuyingItAgainExtendsIt) {
  Build();
  Start();
  MakeUnit();
  // Read before buying, while the pass starts when the grant lands a moment later; the 2 s
  // tolerance below covers that gap.
  const int64_t bought = game::GameManager::Now().Ticks();
  Buy(IAPProductIDName::vip_7_days);
  Buy(IAPProductIDName::vip_7_days);
  const game::VipInfo* v = game::VIPManager::GetVIPInfo(VipType::VIP7);
  ASSERT_NE(v, nullptr);
  // The second purchase adds its days to the running pass: 7 + 7 = 14.
  EXPECT_EQ(v->remainDay, 14);
  EXPECT_NEAR(static_cast<double>(v->timeEnd - bought), 14.0 * game::DateTime::kTicksPerDay,
              2.0 * game::DateTime::kTicksPerSecond);
  // No remove-ads product was bought here, so the running pass alone must be enough.
  EXPECT_TRUE(game::LumAds::IsRemoveAds());
  int closed = 0;
  ads->ShowInterstitial([&closed] { ++closed; }, game::ActionShowAds::Level_Complete);
  Seconds(2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(network->showing().has_value());
}

TEST_F(Purchases, ButtonShowsThePlaceholderThenThePriceAndBuysOnTap) {
  engine::GameObject* b = engine::GameObject::Create("buy");
  auto* button = b->AddComponent<engine::ui::Button>();
  // The label is a child of the button's object, and the purchase button writes the price into it.
  engine::GameObject* label = engine::GameObject::Create("price", b->transform());
  auto* text = label->AddComponent<engine::ui::Text>();
  auto* buy = b->AddComponent<game::LumInAppPurchaseButton>();
  buy->ProductName = IAPProductIDName::silver_ticket_45;
  Frames(1);
  EXPECT_EQ(text->text, "");  // no unit, no product yet
  MakeUnit();
  EXPECT_EQ(text->text, "$2.49");
  button->onClick.Raise();
  Seconds(0.5);
  EXPECT_EQ(Value(ItemName::TICKET_SILVER), 45);

  // A product the catalogue does not sell: no price, a tap does nothing.
  unit->productDB.Products.clear();
  // The catalogue and the list of products known to the unit are both emptied, so the product can
  // be found in neither.
  LumInAppPurchase::ProductsDict().clear();
  buy->SetProduct(IAPProductIDName::silver_ticket_90);
  // Read without running a frame, so SetProduct itself has to clear the old price.
  EXPECT_EQ(text->text, "");
  button->onClick.Raise();
  Seconds(0.5);
  EXPECT_EQ(Value(ItemName::TICKET_SILVER), 45);
}

}  // namespace

namespace {

TEST_F(Purchases, DamagedStoreRecordsAreKeptAsideAndNothingIsPaidTwice) {
  MakeUnit();
  Buy(IAPProductIDName::magic_ticket_10);
  ASSERT_EQ(Value(ItemName::TICKET_MAGIC), 10);
  const std::string ledger = store->GetString(game::PurchaseLedger::kKey);
  // A torn ledger: the ids that can still be read count as granted.
  store->SetString(game::PurchaseLedger::kKey, ledger.substr(0, ledger.size() - 3));
  store->SetString(LocalTestStore::kStoreKey, "{not json");
  testsupport::LogCapture log;
  RestartUnit();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
  // The damaged text is copied under a second key before the record is started afresh, so it is
  // not lost when new purchases are written.
  EXPECT_EQ(store->GetString(std::string(LocalTestStore::kStoreKey) + "_Unreadable"), "{not json");
  EXPECT_FALSE(store->GetString(std::string(game::PurchaseLedger::kKey) + "_Unreadable").empty());
  // The single id rescued from the torn ledger; without it a repeat of that payment would count as
  // new.
  EXPECT_EQ(unit->ledger().Size(), 1u);
  // The store goes on selling.
  Buy(IAPProductIDName::magic_ticket_10);
  // A new transaction pays as usual: 10 + 10. A total of 30 would mean that the restart had paid
  // the first one again.
  EXPECT_EQ(Value(ItemName::TICKET_MAGIC), 20);
}

}  // namespace
