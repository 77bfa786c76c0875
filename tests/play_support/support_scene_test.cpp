// The play monitor and the difficulty support in play: the stuck notice with and without ad-locked holes, the free
// support by the win count, the bought help, and lightning that counts toward the win.
#include <set>

#include "game/features/hud/ui_events.h"
#include "game/puzzle/light_controller.h"
#include "game/puzzle/ad_item.h"
#include "game/seams/game_hud.h"
#include "game/services/localize_manager.h"
#include "game/play_support/warning_image.h"
#include "tests/boosters/booster_scene.h"

namespace supporttest {
namespace {

using game::HardSupport;
using game::ItemName;

// Adds one thing to the booster scene: the HUD's running count of notices. The count is not reset
// between steps, so tests read it before they act and compare with before + 1.
class SupportScene : public boosterstest::BoosterScene {
 protected:
  int Notices() const { return game::GameHud::Instance().notices; }
};

TEST(SupportRules, ExtraSecondsByTimeLevel) {
  // A scale of 0 or below gives no seconds, and past 3 the table is flat: 5 gives the same 39 as
  // 3.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 9}, {2, 29}, {3, 39}, {5, 39}};
  for (auto [scale, seconds] : cases) EXPECT_EQ(HardSupport::SecondsForScale(scale), seconds) << scale;
}

TEST(SupportRules, TheWarningFadesInThenOut) {
  const struct {
    float timer;
    bool in;
    float alpha;
  } cases[] = {{0, true, 0}, {0.375f, true, 0.5f}, {0.75f, true, 1}, {0.375f, false, 0.5f}, {2, false, 0}};
  // Fading in, alpha is timer / 0.75, so 0.375 gives 0.5; fading out it is one minus that. At 2
  // seconds the plain formula would fall below zero, so the last case holds the result to 0.
  for (const auto& c : cases) EXPECT_NEAR(game::WarningImage::AlphaAt(c.timer, 0.75f, c.in), c.alpha, 1e-5);
}

TEST_F(SupportScene, NoStuckNoticeWhileAHoleIsFreeAndOneOnceNoneIs) {
  OpenWithBoosters("two_boards");
  const int before = Notices();
  Move({5, -3}, {4, 4});  // board B falls; its hole (5, -3) is free and open
  // Just over ten seconds is long enough for the first look, which finds the free hole and says
  // nothing.
  Seconds(10.5);
  EXPECT_EQ(Notices(), before);
  EXPECT_TRUE(monitor->monitoring());  // the check repeats
  // The free holes fill up: at the next look the player is told, once.
  HoleAt(5, -3)->hasNail = true;
  Seconds(10.0);
  EXPECT_EQ(Notices(), before + 1);
  EXPECT_EQ(game::GameHud::Instance().notice, game::LocalizeManager::GetText("out_of_move"));
  // Time enough for more looks, yet the count stays: the notice is not repeated while the board
  // stays stuck.
  Seconds(30.0);
  EXPECT_EQ(Notices(), before + 1);
  HoleAt(5, -3)->hasNail = false;
}

TEST_F(SupportScene, AnAdLockedHoleIsNotFree) {
  OpenWithBoosters("two_boards");
  const int before = Notices();
  Move({5, -3}, {4, 4});
  // The marker lives on the test's stack, so the hole must let go of it before the test ends; the
  // last line does that.
  game::Ad_Item marker;
  HoleAt(5, -3)->Aditem = &marker;
  // The hole has no nail and is open, but the ad item alone makes it count as taken, so the first
  // look already raises the notice.
  Seconds(10.1);
  EXPECT_EQ(Notices(), before + 1);
  HoleAt(5, -3)->Aditem = nullptr;
}

TEST_F(SupportScene, AMoveRestartsTheWaitAndANewStageHidesTheNotice) {
  OpenWithBoosters("two_boards");
  const int before = Notices();
  Move({5, -3}, {4, 4});
  HoleAt(5, -3)->hasNail = true;
  Seconds(6);
  Tap(0, 2);  // select and put back: a deselect restarts the wait too
  Tap(0, 2);
  // Twelve seconds have now passed since the move but only six since the taps, so there is no
  // notice yet. The next 4.1 seconds bring the wait to 10.1 and the notice comes.
  Seconds(6);
  EXPECT_EQ(Notices(), before);
  Seconds(4.1);
  EXPECT_EQ(Notices(), before + 1);
  int hides = 0;
  auto h = game::GameMonitor::EventHideNotice().Subscribe([&] { ++hides; });
  HoleAt(5, -3)->hasNail = false;
  // Loading the stage raises the hide event once and stops the monitoring, so a notice from the
  // old stage does not stay over the new one.
  flow->LoadLevel();
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(monitor->monitoring());
  // The handler refers to the local counter and must go before the counter does.
  game::GameMonitor::EventHideNotice().Unsubscribe(h);
}

TEST_F(SupportScene, TimePlayedCountsFromTheEasyStageAndAcrossATripToTheBackground) {
  game::DateTime now = game::DateTime::FromParts(2027, 5, 1, 9, 0, 0);
  // The clock reads the local variable by reference, so each change of now moves the game's time.
  // Seconds() runs frames without moving this clock.
  game::GameManager::SetClock([&] { return now; });
  OpenWithBoosters("two_boards");  // the easy stage loads at 9:00:00
  now = now.AddTicks(75 * game::DateTime::kTicksPerSecond);
  EXPECT_EQ(monitor->TimeMatchAll(), 75);
  engine::Loop::ApplicationPause(true);
  // The pause banks the seconds played so far; after the return they are added to what is counted
  // from then on.
  EXPECT_EQ(monitor->TimeTotalSpendBeforePause, 75);
  now = now.AddTicks(600 * game::DateTime::kTicksPerSecond);  // ten minutes away do not count
  engine::Loop::ApplicationPause(false);
  engine::Loop::ApplicationFocus(true);
  Seconds(0.6);
  now = now.AddTicks(20 * game::DateTime::kTicksPerSecond);
  // 75 seconds from before the pause plus 20 after the return; the 600 in between are left out.
  EXPECT_EQ(monitor->TimeMatchAll(), 95);
  // The difficult stage keeps the level's start; the count of seconds before a pause starts over.
  flow->StartDifficlueLevel();
  Seconds(0.3);
  // The 75 banked seconds are dropped with the new stage, which leaves the 20 since the return.
  EXPECT_EQ(monitor->TimeMatchAll(), 20);
  // Takes the clock away again, since it refers to a variable of this test.
  game::GameManager::SetClock({});
}

TEST_F(SupportScene, EveryWinScreenRaisesTheFlag) {
  OpenWithBoosters("two_boards");
  monitor->set_flagDifficultSupport(-1);
  auto* ui = engine::GameObject::Create("UIEvents")->AddComponent<game::UIEvents>();
  ui->ShowWinUI();
  // Each call adds one, with no guard against a repeat: -1 becomes 0, then 1.
  ui->ShowWinUI();
  EXPECT_EQ(monitor->flagDifficultSupport(), 1);
}

TEST_F(SupportScene, TheFlagIsStoredAndALossOnTimeSetsItToMinusOne) {
  OpenWithBoosters("two_boards");
  monitor->set_flagDifficultSupport(3);
  // The setter writes through to the store: the value is there without a separate save.
  EXPECT_EQ(store->GetInt(game::GameMonitor::PlayerPrefs_FlagDifficultSupport), 3);
  // A loss on time does not count down from 3; it drops the flag straight to -1.
  flow->EndTimeDetail();
  EXPECT_EQ(monitor->flagDifficultSupport(), -1);
}

// The flag and first are put in place before Setup; the other three are what must hold once the
// offer shows.
struct FreeCase {
  int flag;
  bool first;
  int timescale, thunderscale, flagAfter;
};

TEST_F(SupportScene, FreeSupportFollowsTheWinCount) {
  OpenWithBoosters("two_boards");
  game::SavedLevel::level = 12;
  auto* support = engine::GameObject::Create("HardSupport")->AddComponent<HardSupport>();
  Frames(1);
  // From one win on the time is free, and from five the lightning too. With Checkfirst set, a
  // player below five wins gets the time anyway and the flag is lifted to 4, so the next win
  // reaches five.
  const FreeCase cases[] = {{-1, false, 0, 0, -1}, {0, false, 0, 0, 0}, {1, false, 1, 0, 1},
                            {4, false, 1, 0, 4},   {5, false, 1, 1, 5}, {0, true, 1, 0, 4},
                            {-1, true, 1, 0, 4},   {6, true, 1, 1, 6}};  // five wins outrank the first grant
  for (const FreeCase& c : cases) {
    monitor->set_flagDifficultSupport(c.flag);
    support->Checkfirst = c.first;
    support->Setup();
    EXPECT_EQ(support->phase(), HardSupport::Phase::Alert);
    // The alert lasts about two seconds; the free help is decided by the time the offer appears.
    Seconds(2.05);
    EXPECT_EQ(support->phase(), HardSupport::Phase::Offer) << c.flag;
    EXPECT_EQ(HardSupport::timescale, c.timescale) << c.flag << c.first;
    EXPECT_EQ(HardSupport::thunderscale, c.thunderscale) << c.flag << c.first;
    EXPECT_EQ(monitor->flagDifficultSupport(), c.flagAfter) << c.flag << c.first;
    // The first grant uses itself up, in memory and in the store, so a later start does not give
    // it again. With five wins or more it is not drawn on, so nothing is checked there.
    if (c.first && c.flag < 5) {
      EXPECT_FALSE(support->Checkfirst);
      EXPECT_EQ(store->GetInt(HardSupport::playerpref_checkfirsthard), 1);
    }
    HardSupport::thunderscale = 0;  // no strikes between the cases
    support->Back();
    // All cases share one component and its static scales, so the offer gets time to close before
    // the next Setup.
    Seconds(4);
  }
}

TEST_F(SupportScene, EasyLevelsGetTheAlertButNoOffer) {
  OpenWithBoosters("two_boards");
  game::SavedLevel::level = 4;
  auto* support = engine::GameObject::Create("HardSupport")->AddComponent<HardSupport>();
  Frames(1);
  // Nine wins would give both kinds of help at level 12; at level 4 they give none, and the
  // support goes from the alert back to idle.
  monitor->set_flagDifficultSupport(9);
  support->Setup();
  Seconds(2.05);
  EXPECT_EQ(HardSupport::timescale, 0);
  Seconds(0.6);
  EXPECT_EQ(support->phase(), HardSupport::Phase::Idle);
}

TEST_F(SupportScene, BoughtHelpCostsOneSilverTicketEachOnceAndShortfallsOpenTheSilverPage) {
  OpenWithBoosters("two_boards");
  game::SavedLevel::level = 12;
  auto* support = engine::GameObject::Create("HardSupport")->AddComponent<HardSupport>();
  Frames(1);
  monitor->set_flagDifficultSupport(2);  // free time
  support->Checkfirst = false;
  Give(ItemName::TICKET_SILVER, 0);
  support->Setup();
  Seconds(2.05);
  // Without a ticket nothing is bought: the silver page opens and the scale stays at the free 1.
  support->AddTime();
  EXPECT_EQ(game::MagicTicket::PageShown(), game::MagicTicket::kSilverPage);
  EXPECT_EQ(HardSupport::timescale, 1);
  EXPECT_EQ(support->phase(), HardSupport::Phase::TicketPopup);
  Seconds(6);  // the offer waits for the player while the tickets are open
  EXPECT_EQ(support->phase(), HardSupport::Phase::TicketPopup);
  game::MagicTicket::Close();
  Give(ItemName::TICKET_SILVER, 3);
  support->AddTime();
  support->AddTime();
  support->AddThunder();
  support->AddThunder();
  // Of three tickets one pays for time and one for lightning. The second call of each is ignored,
  // or the count would fall below 1.
  EXPECT_EQ(Silver(), 1);
  // Bought time adds two steps to the free one, 1 + 2 = 3, which is worth 39 seconds.
  EXPECT_EQ(HardSupport::timescale, 3);
  EXPECT_EQ(HardSupport::GetTimeScale(), 39);
  EXPECT_EQ(HardSupport::thunderscale, 1);
}

TEST_F(SupportScene, LightningStrikesTwoDifferentBoardsAndTheirLossCountsTowardTheWin) {
  OpenWithBoosters("two_boards");
  engine::GameObject::Create("LightController")->AddComponent<game::LightController>();
  auto* support = engine::GameObject::Create("HardSupport")->AddComponent<HardSupport>();
  Frames(1);
  int ends = 0;
  auto h = game::LevelController::EventEndGame().Subscribe([&] { ++ends; });
  // Two strikes are set directly, without going through the offer, one for each board of the
  // level.
  HardSupport::thunderscale = 2;
  support->CallThunder();
  Seconds(0.1);
  std::set<game::Board_Item*> struck;
  for (size_t i = 0; i < 2; ++i)
    if (Board(i)->dissolving()) struck.insert(Board(i));
  // The strikes come one after the other: shortly after the call just one board has been hit.
  EXPECT_EQ(struck.size(), 1u);
  Seconds(0.75);
  // By now the first board may have finished dissolving, so either state counts as struck. Both
  // boards must be hit, which rules out two strikes on the same one.
  EXPECT_TRUE(Board(0)->dissolving() || Board(0)->checkDestroy);
  EXPECT_TRUE(Board(1)->dissolving() || Board(1)->checkDestroy);
  Seconds(2.5);
  EXPECT_TRUE(Board(0)->checkDestroy);
  EXPECT_TRUE(Board(1)->checkDestroy);
  // Boards lost to lightning go into the same count as boards that fall, and the second one ends
  // the stage.
  EXPECT_EQ(flow->NumberBoardDestroy, 2);
  EXPECT_EQ(ends, 1);  // the stage is won, once
  game::LevelController::EventEndGame().Unsubscribe(h);
}

}  // namespace
}  // namespace supporttest
