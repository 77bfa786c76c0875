// The end screens' rules: the chest's cadence, the pass panel's bar crossing pass levels, the ticket look-up's
// fallback, and the lose screen's continue buttons by the kind of loss.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/animation_clip.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle_pass/battle_pass_manager.h"
#include "game/end_screens/default_ui.h"
#include "game/end_screens/pack_controller.h"
#include "game/end_screens/rate_check_event.h"
#include "game/end_screens/reward_ui_in_game.h"
#include "game/end_screens/win_optioncheck_event.h"
#include "game/puzzle/level_end_screens.h"
#include "game/services/localize_manager.h"
#include "game/services/remote_config_manager.h"
#include "game/frontend/popup_manager.h"
#include "game/profile/item_manager.h"
#include "game/puzzle/level_controller.h"
#include "tests/profile/profile_test.h"

namespace {

using game::BattlePassManager;
using game::ItemManager;
using game::ItemName;
using game::PackController;
using game::RewardUIInGame;

// Checks the end-of-level rules in two ways: static calculations are called with plain numbers,
// and components are run frame by frame on a small hand-built scene. The pass panel, the chest and
// the lose screen are built inactive, given their state, and then activated, because activation is
// what starts them. That state is largely static (wallet items, level number, pass database, kind
// of loss), so a test sets it before the activation that reads it. Popup requests are observed
// through PopupManager's events, whose handlers have to be removed before the test ends.
TEST(ChestCadence, TheFirstChestOpensAfterThreeWinsAndEveryLaterOneAfterFive) {
  // The loop plays the part of the saved state: the count goes back to 0 when a chest opens, and
  // nextMax is fed into the next win. The need starts at 3 and becomes 5 after the first opening,
  // so the chests fall on wins 3, 3 + 5 = 8, 13 and 18.
  int stored = 0, max = RewardUIInGame::kFirstChestWins;
  std::vector<int> opened;
  for (int win = 1; win <= 18; ++win) {
    RewardUIInGame::Count c = RewardUIInGame::CountWin(stored, max);
    EXPECT_EQ(c.after, c.before + 1);
    if (c.opens) {
      opened.push_back(win);
      stored = 0;
    } else {
      stored = c.after;
    }
    max = c.nextMax;
  }
  EXPECT_EQ(opened, (std::vector<int>{3, 8, 13, 18}));
  // A count left at or above the need (an older, longer chest) starts over.
  EXPECT_EQ(RewardUIInGame::CountWin(7, 5).after, 1);
  // A negative count starts over in the same way: -2 gives 1, not -1.
  EXPECT_EQ(RewardUIInGame::CountWin(-2, 5).after, 1);
}

TEST(PassBar, WhatTheBarEndsOnAfterCrossingLevels) {
  struct Case {
    int after, level, finish;
  };
  auto need = [](int) { return 200; };
  // At 200 tickets a level, 150 pays for nothing and stays 150, and 250 pays for one level and
  // leaves 50. 650 pays for levels 3, 4 and 5 and leaves 50, and 200 at level 19 is used up
  // exactly, leaving 0.
  for (Case c : {Case{150, 1, 150}, Case{250, 1, 50}, Case{650, 3, 50}, Case{200, 19, 0}}) {
    EXPECT_EQ(PackController::FinishPercentOf(c.after, c.level, need), c.finish) << c.after;
  }
  // The pass ends after level 20: nothing more is paid for.
  EXPECT_EQ(PackController::NextPassLevel(20), 0);
  EXPECT_EQ(PackController::NextPassLevel(7), 8);
  // With a need of 0 the amount comes back as it went in, 90 for 90, so a level without a price
  // uses up no tickets.
  auto none = [](int) { return 0; };
  EXPECT_EQ(PackController::FinishPercentOf(90, 1, none), 90);
}

class EndScreenTest : public profiletest::ProfileTest {
 protected:
  // The base reset runs first, and the pass state is laid over it. The pass has to be in its event
  // and have a database, or the panel would have no levels to cross.
  void ResetEngine() override {
    profiletest::ProfileTest::ResetEngine();
    BattlePassManager::TimeStatus = game::BattlePassTimeStatus::IN_EVENT;
    game::BattlePassDatabase db;
    // The second value is the level's ticket need. At 10 a level, the 35 tickets of the panel test
    // cross three levels and leave 5. Rows 0 to 20 cover the pass up to its last level.
    for (int i = 0; i <= 20; ++i) db.Rewards.push_back({i, 10, {ItemName::COIN, 5}, {ItemName::COIN, 10}});
    BattlePassManager::SetDatabase(db);
    game::DefaultUI::typeDefault = 0;
  }
  // Create hands back the GameObject, while the panel's fields hold RectTransforms, so the helper
  // makes the object and looks its transform up in one go.
  engine::ui::RectTransform* Rect(const std::string& name, engine::Transform* parent) {
    return engine::ui::RectTransform::Of(engine::ui::RectTransform::Create(name, parent));
  }
};

// The database is emptied here, so even level 1 has no row to find; -3 is outside any table. This
// test runs without the fixture, which installs its own database again before its tests.
TEST(PassTickets, AFailedLookUpCountsAs200) {
  BattlePassManager::SetDatabase({});
  EXPECT_EQ(PackController::TicketsFor(1), 200);
  EXPECT_EQ(PackController::TicketsFor(-3), 200);
}

TEST_F(EndScreenTest, ThePanelGrantsOneTicketPerBoardAndItsBarCrossesSeveralPassLevels) {
  Start();
  engine::GameObject::Create("BattlePass")->AddComponent<BattlePassManager>();
  // The starting point of the sums below: 5 tickets in hand at level 1, and 30 boards to add.
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_TICKET, 5);
  auto* flow = engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
  flow->totalWood = 30;  // both stages' boards

  // Built inactive so that the references are in place before the panel starts. The amounts are
  // worked out during SetActive(true), as the checks straight after it show.
  engine::GameObject* panel = engine::ui::RectTransform::Create("MassterPass");
  panel->SetActive(false);
  auto* pack = panel->AddComponent<PackController>();
  pack->Source = Rect("Source", panel->transform());
  pack->target1 = Rect("target1", panel->transform());
  pack->target2 = Rect("target2", panel->transform());
  for (int i = 0; i < 5; ++i) pack->items.push_back(Rect("icon", panel->transform()));
  pack->imageToFill = engine::ui::RectTransform::Create("bar", panel->transform())->AddComponent<engine::ui::Image>();
  pack->textPercent = engine::ui::RectTransform::Create("text", panel->transform())->AddComponent<engine::ui::Text>();
  pack->TextLevel = engine::ui::RectTransform::Create("level", panel->transform())->AddComponent<engine::ui::Text>();
  // Both events feed one list, so the request is recorded whether or not a popup can be shown in
  // this bare scene.
  std::vector<game::PopupName> asked;
  auto h = game::PopupManager::OnPopupShow().Subscribe([&](game::PopupName p) { asked.push_back(p); });
  auto f = game::PopupManager::OnPopupFailedToShow().Subscribe([&](game::PopupName p) { asked.push_back(p); });

  panel->SetActive(true);
  EXPECT_EQ(pack->FillAmount, 30);
  EXPECT_EQ(pack->FinishPercent, 5) << "5 + 30 tickets pay levels 1, 2 and 3 and leave 5";
  // 30 tickets shared among the five icons makes 6 for each.
  EXPECT_EQ(pack->FillAmountSmall, 6);
  Frames(72);
  EXPECT_TRUE(panel->activeSelf()) << "the icons are still flying";
  // 252 frames in all since the activation, enough for the last icon to land and the closing delay
  // to pass.
  Frames(180);
  EXPECT_TRUE(pack->checkNextLevel);
  // Starting at level 1 and paying for three levels, the displayed level ends on 4.
  EXPECT_EQ(pack->battlePassFake, 4);
  EXPECT_EQ(pack->TextLevel->text, "4");
  EXPECT_EQ(pack->textPercent->text, "5/10");
  EXPECT_FALSE(panel->activeSelf()) << "the panel closes a second after the last icon";
  // One request in total, although three levels were crossed.
  EXPECT_EQ(asked, std::vector<game::PopupName>{game::PopupName::POPUP_BATTLE_PASS});
  // The wallet agrees with what the bar showed.
  EXPECT_EQ(BattlePassManager::Level(), 4);
  EXPECT_EQ(BattlePassManager::Tickets(), 5);
  // The handlers hold a reference to the local list, so they must be gone before it goes out of
  // scope; the events themselves are static and live on.
  game::PopupManager::OnPopupShow().Unsubscribe(h);
  game::PopupManager::OnPopupFailedToShow().Unsubscribe(f);
}

// At level 20 the 10 tickets already fill the bar and there is no next level to pay towards. The
// panel has to notice this on activation and turn itself off, which is why none of its references
// are filled in. The 12 boards add nothing, so the wallet stays at 10.
TEST_F(EndScreenTest, APassAtItsLastLevelWithAFullBarShowsNoPanelAndGainsNothing) {
  Start();
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_LEVEL, 20);
  ItemManager::SetItemValue(ItemName::BATTLE_PASS_TICKET, 10);
  auto* flow = engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
  flow->totalWood = 12;
  engine::GameObject* panel = engine::ui::RectTransform::Create("MassterPass");
  panel->SetActive(false);
  auto* pack = panel->AddComponent<PackController>();
  panel->SetActive(true);
  EXPECT_TRUE(pack->checkcomplete);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(BattlePassManager::Tickets(), 10);
}

// A chest that opens plays its lid open and then its open idle, grants the magic ticket at once (before any
// flight), shows what it gave under the gift, and the closed chest rocks while the bar fills.
TEST_F(EndScreenTest, TheChestOpensItsLidThenIdlesAndItsTicketIsInTheWalletAtOnce) {
  Start();
  game::RewardUIInGame::SetUnlockRandomSkin({});  // every skin owned: the chest gives a magic ticket
  // Two wins are already counted, so this one makes 3, the need of the first chest, and CountWin
  // reports an opening.
  game::GameManager::Store().SetInt(RewardUIInGame::kIndexKey, 2);
  engine::GameObject* screen = engine::ui::RectTransform::Create("RewardUI");
  screen->SetActive(false);
  auto* chest = screen->AddComponent<RewardUIInGame>();
  auto animator = [&](const std::string& name, std::vector<std::string> clips) {
    engine::GameObject* g = engine::ui::RectTransform::Create(name, screen->transform());
    auto* a = g->AddComponent<engine::ui::Animator>();
    for (const std::string& c : clips) {
      engine::ui::AnimationClip clip;
      clip.name = c;
      // Each clip lasts one second, which fixes when the lid animation gives way to the idle one
      // and lets the frame counts below land on either side of that change.
      clip.duration = 1.0f;
      clip.Track().scale = {{0, {1, 1, 1}}, {1.0f, {2, 2, 1}}};
      a->AddClip(clip);
    }
    return a;
  };
  chest->skeletonAnimationGift = animator("chest", {"open", "idle_2"});
  chest->chestInBar = animator("chest_small", {"idle"});
  chest->giftImage = engine::ui::RectTransform::Create("gift", screen->transform())->AddComponent<engine::ui::Image>();
  chest->giftReward = engine::ui::RectTransform::Of(chest->giftImage->gameObject());
  chest->giftCaption = engine::ui::RectTransform::Create("caption", screen->transform())->AddComponent<engine::ui::Text>();
  chest->ContinueButton = engine::ui::RectTransform::Create("continue", screen->transform());
  chest->imageChests = engine::ui::RectTransform::Create("bar", screen->transform())->AddComponent<engine::ui::Image>();
  // Called by hand once all the references above are set and while the screen is still inactive.
  chest->Awake();
  // The baseline is read before the activation, so the later + 1 measures what the opening chest
  // gives.
  const int tickets = ItemManager::GetItemValue(ItemName::TICKET_MAGIC);

  screen->SetActive(true);
  EXPECT_EQ(chest->chestInBar->currentClip(), "idle");
  EXPECT_TRUE(chest->chestInBar->isPlaying());
  // While the bar fills, the small chest in it is the one that moves; the large one stays hidden
  // until the opening.
  EXPECT_FALSE(chest->skeletonAnimationGift->gameObject()->activeSelf());
  Frames(60);  // the bar has filled: the third win opens the first chest
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), tickets + 1) << "granted when the chest opens";
  // The stored count is back at 0, so the next chest starts from nothing.
  EXPECT_EQ(chest->IndexPercent(), 0);
  // 90 frames since activation: the large chest has appeared and its lid clip is still running,
  // while the small one has stopped.
  Frames(30);
  ASSERT_TRUE(chest->skeletonAnimationGift->gameObject()->activeSelf());
  EXPECT_EQ(chest->skeletonAnimationGift->currentClip(), "open");
  EXPECT_FALSE(chest->chestInBar->isPlaying());
  // 160 frames since activation, past the end of the one-second lid clip, so the idle clip must
  // have taken over by itself.
  Frames(70);
  EXPECT_EQ(chest->skeletonAnimationGift->currentClip(), "idle_2") << "the open chest idles once the lid is up";
  EXPECT_TRUE(chest->skeletonAnimationGift->isPlaying());
  EXPECT_FALSE(chest->ContinueButton->activeSelf());
  Frames(100);
  EXPECT_TRUE(chest->ContinueButton->activeSelf()) << "continue comes when the gift has risen";
  EXPECT_TRUE(chest->giftCaption->gameObject()->activeSelf());
  EXPECT_EQ(chest->giftCaption->text, game::LocalizeManager::GetText("chest_magic_ticket"));
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::TICKET_MAGIC), tickets + 1) << "the flight adds nothing more";
}

TEST_F(EndScreenTest, OnlyATimeOutCanBeContinuedAndCoinsAreSpentOnlyWhenHeld) {
  Start();
  engine::GameObject* screen = engine::ui::RectTransform::Create("DefaultUI");
  screen->SetActive(false);
  auto* lose = screen->AddComponent<game::DefaultUI>();
  lose->ButtonAds = engine::ui::RectTransform::Create("ads", screen->transform())->AddComponent<engine::ui::Button>();
  lose->ButtonCoin = engine::ui::RectTransform::Create("coin", screen->transform())->AddComponent<engine::ui::Button>();
  lose->coinNotice = engine::ui::RectTransform::Create("notice", screen->transform())->AddComponent<engine::ui::Text>();
  lose->continueGroup = engine::ui::RectTransform::Create("continue", screen->transform());
  struct Case {
    int type;
    bool continues;
    const char* reason;
  };
  // Kind 0 is the one that may go on; kinds 1 and 2 both go through the refusal path.
  for (Case c : {Case{0, true, "TimeOut"}, Case{1, false, "Boom_MoveOut"}, Case{2, false, "Boom_TimeOut"}}) {
    // Set before the activation, because the buttons and the continue group are checked straight
    // after it with no frame in between.
    game::DefaultUI::typeDefault = c.type;
    screen->SetActive(true);
    EXPECT_EQ(lose->ButtonAds->interactable(), c.continues) << c.type;
    EXPECT_EQ(lose->ButtonCoin->interactable(), c.continues) << c.type;
    EXPECT_EQ(lose->continueGroup->activeSelf(), c.continues) << "the offer of more seconds shows only when it holds";
    EXPECT_EQ(game::DefaultUI::ReasonText(c.type), c.reason);
    ItemManager::SetItemValue(ItemName::COIN, 100);
    // Called directly, not through the button, so a refused kind must be turned away by UseCoin
    // itself and not merely by a disabled button. A continue costs 40: 100 coins become 60, or
    // stay 100 when refused.
    lose->UseCoin();
    EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), c.continues ? 60 : 100) << c.type;
    EXPECT_EQ(screen->activeSelf(), !c.continues) << "a continue closes the screen";
    // A refused kind leaves the screen open; closing it here makes the next round's
    // SetActive(true) a real activation.
    screen->SetActive(false);
  }
  // Too few coins: nothing is spent, the screen stays and says why.
  game::DefaultUI::typeDefault = 0;
  screen->SetActive(true);
  // One coin short of the price of 40.
  ItemManager::SetItemValue(ItemName::COIN, 39);
  lose->UseCoin();
  EXPECT_EQ(ItemManager::GetItemValue(ItemName::COIN), 39);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_FALSE(lose->coinNotice->text.empty());
}

TEST_F(EndScreenTest, ThePassOptionSwitchesOnWhenTheLevelNumberReachesFive) {
  Start();
  game::LevelController::SetLevelIDInt(3);
  auto* flow = engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
  engine::GameObject::Create("Hooks")->AddComponent<game::WinOptioncheckEvent>();
  Frames(1);
  // The record of shown screens is shared by the whole process, so it is replaced with a fresh one
  // to count from 0.
  game::LevelEndScreens::Instance() = game::LevelEndScreens{};
  // The hook component has had one frame to fill this in; it is checked before the call because
  // there may be nothing to call otherwise.
  ASSERT_TRUE(flow->OptionWin);
  flow->OptionWin();
  // Longer than the 70 frames in which the panel arrives at level 5, so a count of 0 here means
  // refused and not merely late.
  Frames(90);
  EXPECT_EQ(game::LevelEndScreens::Instance().masterPassShown, 0) << "no pass panel before level 5";
  game::LevelController::SetLevelIDInt(5);
  flow->OptionWin();
  Frames(50);
  EXPECT_EQ(game::LevelEndScreens::Instance().masterPassShown, 0) << "the panel comes a second later";
  // Frame 70 after the win: the delay ended somewhere between frames 50 and 70.
  Frames(20);
  EXPECT_EQ(game::LevelEndScreens::Instance().masterPassShown, 1);
}

TEST_F(EndScreenTest, TheRatingPopupOpensWhenTheConfiguredLevelIsCompleted) {
  Start();
  // Works on a copy of the current configuration, so the settings other than the rating level stay
  // as they were.
  game::GeneralConfigModule config = game::RemoteConfigManager::General_Config();
  config.rate_config.level_show = 4;
  game::RemoteConfigManager::SetGeneralConfigForTests(config);
  game::LevelController::SetLevelIDInt(3);
  engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
  engine::GameObject::Create("Hooks")->AddComponent<game::RateCheckEvent>();
  Frames(1);
  std::vector<game::PopupName> asked;
  // As in the panel test, both outcomes go into one list, so a request is seen even where the
  // popup cannot open.
  auto f = game::PopupManager::OnPopupFailedToShow().Subscribe([&](game::PopupName p) { asked.push_back(p); });
  auto h = game::PopupManager::OnPopupShow().Subscribe([&](game::PopupName p) { asked.push_back(p); });
  game::LevelController::EventCompleteGame().Raise();  // level 3 still: not the rating level
  Frames(2);
  EXPECT_TRUE(asked.empty());
  game::LevelController::SetLevelIDInt(4);  // level 3 won: the number has moved on to 4
  game::LevelController::EventCompleteGame().Raise();
  Frames(2);
  game::LevelController::EventCompleteGame().Raise();  // asked once only
  Frames(2);
  // Two completions at level 4 and one at level 3 leave a single request.
  EXPECT_EQ(asked, std::vector<game::PopupName>{game::PopupName::POPUP_RATE});
  game::PopupManager::OnPopupFailedToShow().Unsubscribe(f);
  game::PopupManager::OnPopupShow().Unsubscribe(h);
  // The configuration is static and would outlive this test, so the rating level of 4 is not left
  // in it.
  config.rate_config.level_show = 0;
  game::RemoteConfigManager::SetGeneralConfigForTests(config);
}

}  // namespace
