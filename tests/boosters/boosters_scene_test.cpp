// The boosters in play: prices through a level and the next, shortfalls, the coin exchanges, the ticket popup's
// lock, the hammer's reach, the pull that stays, and the buttons' offers.
#include "tests/boosters/booster_scene.h"

namespace boosterstest {
namespace {

using game::ItemName;
using game::MagicTicket;

// Buys the booster of `button` with tickets; returns the price the popup asked.
template <class B>
int BuyWithTickets(B* button) {
  button->ActiveFunctions();
  auto& popup = game::GameInBooster::Instance();
  EXPECT_TRUE(popup.shown);
  const int price = popup.loseticketmagic;
  popup.UseTicket();
  return price;
}

TEST_F(BoosterScene, TheHammerCostsOneThenTwoThenTwoAndOneAgainInTheNextLevel) {
  OpenWithBoosters("two_boards");
  Give(ItemName::TICKET_MAGIC, 10);
  EXPECT_FALSE(hammerButton->enabledLook());  // not before the first move
  Move({5, -3}, {4, 4});
  ASSERT_TRUE(hammerButton->enabledLook());
  EXPECT_EQ(BuyWithTickets(hammerButton), 1);
  EXPECT_EQ(Magic(), 9);
  EXPECT_FALSE(Popup().shown);
  EXPECT_TRUE(hammer->slamming());
  EXPECT_EQ(BuyWithTickets(hammerButton), 2);
  EXPECT_EQ(BuyWithTickets(hammerButton), 2);
  EXPECT_EQ(Magic(), 5);
  EXPECT_EQ(game::GameInBooster::NameBooster, "hammerStr");
  // A new level: the hammer waits for a move again, then costs 1.
  game::SavedLevel::level = 2;
  flow->LoadLevel();
  Seconds(0.3);
  EXPECT_FALSE(hammerButton->enabledLook());
  Move({5, -3}, {4, 4});
  EXPECT_EQ(BuyWithTickets(hammerButton), 1);
  EXPECT_EQ(Magic(), 4);
}

TEST_F(BoosterScene, EachBoosterCountsItsOwnUses) {
  OpenWithBoosters("two_boards");
  Give(ItemName::TICKET_MAGIC, 10);
  EXPECT_EQ(BuyWithTickets(pull), 1);
  Tap(0, 2);  // pulls the nail
  EXPECT_EQ(BuyWithTickets(pull), 2);
  game::NailPullFeature::Instance().NotSetupFeature();
  Move({5, -3}, {4, 4});
  EXPECT_EQ(BuyWithTickets(hammerButton), 1);  // the hammer's first use
  EXPECT_EQ(Magic(), 6);
}

TEST_F(BoosterScene, TooFewMagicTicketsOpenTheMagicPageAndSpendNothing) {
  OpenWithBoosters("two_boards");
  Give(ItemName::TICKET_MAGIC, 1);
  EXPECT_EQ(BuyWithTickets(pull), 1);
  game::NailPullFeature::Instance().NotSetupFeature();
  pull->ActiveFunctions();
  ASSERT_EQ(Popup().loseticketmagic, 2);
  Popup().UseTicket();
  EXPECT_EQ(Magic(), 0);
  EXPECT_EQ(MagicTicket::PageShown(), MagicTicket::kMagicPage);
  EXPECT_FALSE(game::NailPullFeature::Instance().check);  // the booster did not act
  EXPECT_TRUE(Popup().shown);                              // the booster popup waits under the tickets
  MagicTicket::Instance().Disactiveui();
  EXPECT_FALSE(MagicTicket::IsOpen());
  // With tickets now, the same popup pays.
  Give(ItemName::TICKET_MAGIC, 2);
  Popup().UseTicket();
  EXPECT_EQ(Magic(), 0);
  EXPECT_TRUE(game::NailPullFeature::Instance().check);
}

TEST_F(BoosterScene, PayingWhileThePullModeIsOnDoesNothing) {
  OpenWithBoosters("two_boards");
  Give(ItemName::TICKET_MAGIC, 5);
  BuyWithTickets(pull);
  ASSERT_TRUE(game::NailPullFeature::Instance().check);
  pull->ActiveFunctions();
  Popup().UseTicket();
  EXPECT_EQ(Magic(), 4);
  EXPECT_TRUE(Popup().shown);
}

TEST_F(BoosterScene, NoVideoReadyMeansNothingHappens) {
  OpenWithBoosters("two_boards");
  pull->ActiveFunctions();
  Popup().ViewAds();  // no ad service in this scene
  Seconds(1);
  EXPECT_TRUE(Popup().shown);
  EXPECT_FALSE(game::NailPullFeature::Instance().check);
}

TEST_F(BoosterScene, TheBoosterPopupStopsTheClockAndGoesAtTheLevelEnd) {
  OpenWithBoosters("two_boards");
  struct Clock : game::LevelTimerLink::Api {
    int pauses = 0, resumes = 0;
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    void Reset() override {}
    void ResetTextTime() override {}
    void SetEndTime(std::function<void()>) override {}
    void Stop() override {}
  } clock;
  game::LevelTimerLink::Plug(&clock);
  pull->ActiveFunctions();
  EXPECT_EQ(clock.pauses, 1);
  game::LevelController::EventEndGame().Raise();
  EXPECT_FALSE(Popup().shown);
  EXPECT_EQ(clock.resumes, 1);
  game::LevelTimerLink::Unplug(&clock);
}

struct ExchangeCase {
  int coins;
  bool magic;
  int coinsAfter, ticketsAfter, page;
};

TEST_F(BoosterScene, CoinExchangesPayOrSwitchToTheCoinPage) {
  OpenWithBoosters("two_boards");
  const ExchangeCase cases[] = {{150, true, 0, 3, MagicTicket::kMagicPage},
                                {149, true, 149, 0, MagicTicket::kCoinPage},
                                {100, false, 0, 3, MagicTicket::kSilverPage},
                                {99, false, 99, 0, MagicTicket::kCoinPage},
                                {250, false, 150, 3, MagicTicket::kSilverPage}};
  for (const ExchangeCase& c : cases) {
    Give(ItemName::COIN, c.coins);
    Give(ItemName::TICKET_MAGIC, 0);
    Give(ItemName::TICKET_SILVER, 0);
    const int page = c.magic ? MagicTicket::kMagicPage : MagicTicket::kSilverPage;
    MagicTicket::Open(page);
    if (c.magic) MagicTicket::Instance().Change150to3smagic();
    else MagicTicket::Instance().Change100to3sliver();
    EXPECT_EQ(Coins(), c.coinsAfter) << c.coins;
    EXPECT_EQ(c.magic ? Magic() : Silver(), c.ticketsAfter) << c.coins;
    EXPECT_EQ(c.magic ? Silver() : Magic(), 0) << c.coins;
    EXPECT_EQ(MagicTicket::PageShown(), c.page) << c.coins;
    MagicTicket::Close();
  }
}

TEST_F(BoosterScene, TheTicketPopupStaysThreeSecondsAfterAPurchaseAndTellsItsOpenerWhenItCloses) {
  OpenWithBoosters("two_boards");
  int restored = 0;
  MagicTicket::DisableAction().Subscribe([&] { ++restored; });
  MagicTicket::Open(MagicTicket::kSilverPage);
  ASSERT_EQ(MagicTicket::checkactive, 1);
  game::ProductPurchase::OnPurchaseSuccess().Raise("silver_ticket_15");
  MagicTicket::Instance().Disactiveui();
  EXPECT_TRUE(MagicTicket::IsOpen());
  Seconds(2.9);
  MagicTicket::Instance().Disactiveui();
  EXPECT_TRUE(MagicTicket::IsOpen());
  Seconds(0.2);
  MagicTicket::Instance().Disactiveui();
  EXPECT_FALSE(MagicTicket::IsOpen());
  EXPECT_EQ(restored, 1);
  // The openers' list is one-shot.
  MagicTicket::Open(MagicTicket::kMagicPage);
  MagicTicket::Instance().Disactiveui();
  EXPECT_EQ(restored, 1);
}

TEST_F(BoosterScene, APackButtonWithoutAPurchaseServiceBuysNothing) {
  puzzletest::LogCaptureLines log;
  ASSERT_FALSE(game::ProductPurchase::HasStore());
  game::ProductPurchase::Purchase("magic_ticket_10");
  EXPECT_TRUE(log.Contains("no store to buy magic_ticket_10"));
}

TEST_F(BoosterScene, TheHammerPushesOnlyTheBoardsInReach) {
  OpenWithBoosters("two_boards");
  // Board B hangs loose once its nail moves; the hammer's square of reach (±1 around B) leaves board A out.
  Move({5, -3}, {4, 4});
  hammer->transform()->SetPosition({5, -3, 0});
  hammer->Radius = 2;
  engine::Rigidbody2D* loose = Board(1)->gameObject()->GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(hammer->Push(), 1);
  Frames(2);
  EXPECT_GT(loose->velocity().x, 0.2f);  // away from the origin, along the board's place (5, -3)
  // A twin that was not pushed falls straight down.
  flow->LoadLevel();
  Seconds(0.3);
  Move({5, -3}, {4, 4});
  Frames(2);
  EXPECT_NEAR(Board(1)->gameObject()->GetComponent<engine::Rigidbody2D>()->velocity().x, 0, 0.05f);
  hammer->Radius = 20;
  EXPECT_EQ(hammer->Push(), 2);
}

TEST_F(BoosterScene, TheSlamShakesAndPushesAfterTheSwing) {
  OpenWithBoosters("two_boards");
  int shakes = 0;
  auto h = game::Hammer::ActionHammer().Subscribe([&] { ++shakes; });
  hammer->Active();
  Seconds(game::Hammer::kSlamDelay + 0.1);
  EXPECT_EQ(shakes, 0);
  EXPECT_NE(std::count(game::SoundManager::Instance().played.begin(), game::SoundManager::Instance().played.end(),
                       game::AudioClipType::SFX_HAMMER_SLAM),
            0);
  Seconds(game::Hammer::kPushDelay);
  EXPECT_EQ(shakes, 1);
  EXPECT_FALSE(hammer->slamming());
  game::Hammer::ActionHammer().Unsubscribe(h);
}

TEST_F(BoosterScene, APulledNailStaysOutUndoIsNotOfferedForIt) {
  OpenWithBoosters("two_boards");
  Give(ItemName::TICKET_MAGIC, 5);
  EXPECT_FALSE(undo->enabledLook());  // nothing to undo at the start
  Move({5, -3}, {4, 4});
  ASSERT_TRUE(undo->enabledLook());
  BuyWithTickets(pull);
  game::Nail_Item* pulled = NailAt(0, 2);
  Tap(0, 2);
  ASSERT_FALSE(pulled->headVisible());
  EXPECT_FALSE(game::NailPullFeature::Instance().check);
  EXPECT_FALSE(undo->enabledLook());  // the pull took the undo away
  // The next move drops what the pull registered; its undo takes back only that move.
  Seconds(1.0);
  Move({4, 4}, {5, -3});
  ASSERT_TRUE(undo->enabledLook());
  undo->Active();
  EXPECT_FALSE(pulled->headVisible());
  EXPECT_FALSE(HoleAt(0, 2)->hasNail);
  EXPECT_FALSE(undo->enabledLook());
}

TEST_F(BoosterScene, UndoIsOfferedByEveryMoveAndTakenByEachUndo) {
  OpenWithBoosters("two_boards");
  EXPECT_FALSE(undo->enabledLook());
  Move({5, -3}, {4, 4});
  EXPECT_TRUE(undo->enabledLook());
  undo->Active();
  EXPECT_FALSE(undo->enabledLook());
  EXPECT_EQ(undo->usedInt, 1);
  Tap(4, 4);  // the undo left it selected: drive it over again
  EXPECT_TRUE(undo->enabledLook());
  game::ButtonFunctionBack::DisableUndo();  // a bomb went off
  EXPECT_FALSE(undo->enabledLook());
}

TEST_F(BoosterScene, AReplayBoughtJustBeforeTheLevelEndsDoesNotHappen) {
  OpenWithBoosters("two_boards");
  const int loads = Loads();
  replay->Active();
  EXPECT_TRUE(replay->pending());
  game::LevelController::EventEndGame().Raise();
  Seconds(1.0);
  EXPECT_FALSE(replay->pending());
  EXPECT_EQ(Loads(), loads);
  // Bought in play, it restarts the stage 0.75 s later.
  game::LevelController::EventStartGame().Raise();
  replay->Active();
  Seconds(0.7);
  EXPECT_EQ(Loads(), loads);
  Seconds(0.1);
  EXPECT_EQ(Loads(), loads + 1);
  EXPECT_EQ(replay->usedInt, 1);
}

}  // namespace
}  // namespace boosterstest
