// The level flow on fixture stages: boards falling out, the easy → difficult → next-level chain played by taps, the
// time-out loss, undo of moves and pulls, replay, and pools reused on reload.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "engine/render/text_renderer.h"
#include "game/features/timer.h"
#include "tests/engine/core/engine_test.h"
#include "tests/puzzle/puzzle_scene.h"
#include "game/profile/item_manager.h"

namespace puzzletest {
namespace {

using engine::Vector3;

// Runs frames until `done` holds or `seconds` of game time have passed.
template <class F>
bool RunUntil(F done, double seconds) {
  // The limit is measured in game time, which advances as RunFrame is called, so a slow machine
  // does not shorten the wait.
  const double end = engine::Time::time() + seconds;
  while (!done() && engine::Time::time() < end) engine::Loop::RunFrame();
  // The condition is asked once more, so a `done` that became true in the very last frame still
  // counts as success. `done` may be called many times and should not change anything.
  return done();
}

// Opens no stage by itself: a test calls Open with the stages it needs, keyed by level and
// difficulty, where 0 is the easy stage and 1 the difficult one.
class FlowScene : public PuzzleScene {};

TEST_F(FlowScene, ABoardFallingOutCountsOnce) {
  Open({{{1, 0}, "two_boards"}});
  game::Board_Item* falling = Board(0);
  // Moving the nail from (0, 2) to the free hole at (4, 4) takes away the only pin of board 0. It
  // has no active pin from then on and is listed as awaiting its fall before any frame has run.
  Tap(0, 2);
  Tap(4, 4);
  EXPECT_FALSE(falling->checkActive());
  EXPECT_EQ(Builder()->listsBoardAwaitDeath, std::vector<game::Board_Item*>{falling});
  ASSERT_TRUE(RunUntil([&] { return falling->checkDestroy; }, 4.0));
  EXPECT_EQ(flow->NumberBoardDestroy, 1);
  // The handler is called by hand with checkDestroy already set. The count must stay at 1,
  // otherwise one board could be counted twice towards the win.
  falling->WhenTriggerandBoardCheck();  // entering the zone again
  Seconds(1.0);
  EXPECT_EQ(flow->NumberBoardDestroy, 1);
  EXPECT_TRUE(falling->gameObject()->activeSelf());  // it keeps falling, it is not hidden
  EXPECT_EQ(game::LevelEndScreens::Instance().winShown, 0);
  // One of the two boards is still up, so there is neither a win screen nor a second load.
  EXPECT_EQ(Loads(), 1);
}

// The whole level played through taps: the easy stage, the blur, the difficult stage, the completion.
TEST_F(FlowScene, EasyWinLeadsToTheDifficultStageAndItsWinToTheNextLevel) {
  // Read before the win because the check at the end is relative: only the step of one matters,
  // not what the wallet held.
  const int spinBefore = game::ItemManager::GetItemValue(game::ItemName::LUCKY_SPIN_PROCESS);
  game::SavedLevel::level = 1;
  // Keeps the rating level far away from levels 1 and 2, the only ones this test reaches.
  SetRateLevel(99);
  int ends = 0, completes = 0;
  std::vector<int> levels;
  // The events are reached through static functions and the handlers capture locals by reference.
  // The handles are kept so that the handlers can be removed before those locals go away.
  auto h1 = game::LevelController::EventEndGame().Subscribe([&] { ++ends; });
  auto h2 = game::LevelController::EventCompleteGame().Subscribe([&] { ++completes; });
  auto h3 = game::LevelController::EventActionLevel().Subscribe([&](int l) { levels.push_back(l); });
  Open({{{1, 0}, "one_board"}, {{1, 1}, "one_board"}, {{2, 0}, "stack"}});
  EXPECT_EQ(flow->totalWood, 1);
  Tap(0, 2);
  Tap(3, -3);
  // The end event of the easy stage comes before the next stage is loaded, so the difficulty read
  // right after it is still 0.
  ASSERT_TRUE(RunUntil([&] { return ends == 1; }, 4.0));
  EXPECT_EQ(flow->LevelDifficule, 0);
  EXPECT_EQ(game::SavedLevel::level, 1);  // the easy stage never changes the level
  EXPECT_TRUE(game::EffectBlur::get_Instance()->playing());
  ASSERT_TRUE(RunUntil([&] { return Loads() == 2; }, 2.0));
  EXPECT_EQ(flow->LevelDifficule, 1);
  EXPECT_EQ(LastLoaded(), "one_board");
  EXPECT_EQ(flow->NumberBoardDestroy, 0);
  // totalWood adds up over both stages of the level, 1 + 1 = 2, while the count of fallen boards
  // starts again at 0 for the new stage.
  EXPECT_EQ(flow->totalWood, 2);
  Seconds(0.6);  // the blur clears and the new stage is pinned
  Tap(0, 2);
  Tap(3, -3);
  ASSERT_TRUE(RunUntil([&] { return completes == 1; }, 6.0));
  // EventEndGame is raised for each of the two stages, but EventCompleteGame only once, after the
  // difficult one.
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(game::SavedLevel::level, 2);
  EXPECT_EQ(levels, std::vector<int>{2});
  EXPECT_EQ(flow->LevelDifficule, 0);
  EXPECT_EQ(game::GameHud::Instance().caption, "Level 2");
  // The event names level 1, the one just won, although the saved level has already moved on to 2.
  const game::AnalyticsEvent* end = servicestest::TestAnalytics().Last("level_end");
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(end, "level"), "1");
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(end, "success"), "True");
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(end, "reason"), "");
  // The win counts towards today's win quests.
  const auto& quests = game::GameManager::dataSave().DailyQuests;
  // Quests are addressed by position, so the type is checked first; otherwise the progress check
  // could read some other quest and still pass.
  EXPECT_EQ(quests[3].questType, game::DailyQuestType::WIN_X_GAMES);
  EXPECT_EQ(quests[3].progress, 1);
  EXPECT_EQ(quests[4].questType, game::DailyQuestType::WIN_X_GAMES_IN_A_ROW);
  EXPECT_EQ(quests[4].progress, 1);
  // The win counts towards the lucky spin in the wallet.
  EXPECT_EQ(game::ItemManager::GetItemValue(game::ItemName::LUCKY_SPIN_PROCESS), spinBefore + 1);
  EXPECT_EQ(game::LevelEndScreens::Instance().winShown, 1);
  // "Next" reloads the level already advanced to, from its easy stage.
  flow->NextLevel();
  EXPECT_EQ(LastLoaded(), "stack");
  // Without this the handlers would stay subscribed with references to locals that no longer
  // exist, and a later test raising the same events would run them.
  game::LevelController::EventEndGame().Unsubscribe(h1);
  game::LevelController::EventCompleteGame().Unsubscribe(h2);
  game::LevelController::EventActionLevel().Unsubscribe(h3);
}

// Screen taps go through the main camera (at z = -10, depth 13) to the holes under the finger.
TEST_F(FlowScene, ScreenTapsReachTheHolesUnderTheFinger) {
  Open({{{1, 0}, "one_board"}});
  engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
  // The tag marks this object as the main camera, the one the screen taps are meant to go through.
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographicSize = 6;
  // Turns a world point into the screen point a finger would touch there, so the test needs no
  // pixel numbers and does not depend on the window size.
  auto screen = [&](float x, float y) {
    Vector3 s = cam->WorldToScreenPoint({x, y, 0});
    return engine::Vector2{s.x, s.y};
  };
  game::Board_Item* b = Board(0);
  // The offset of (0.1, 0.05) is about 0.11 units from the centre of the hole at (0, 2).
  play->TapScreen(screen(0.1f, 2.05f));  // a touch a little off the hole's centre still hits it
  EXPECT_EQ(play->targetNail, NailAt(0, 2));
  play->TapScreen(screen(3, -3));
  EXPECT_EQ(NailAt(0, 2)->slot_item, HoleAt(3, -3));
  ASSERT_TRUE(RunUntil([&] { return b->checkDestroy; }, 4.0));
  EXPECT_EQ(flow->NumberBoardDestroy, 1);
}

TEST_F(FlowScene, TheRatingLevelSkipsTheInterstitial) {
  game::SavedLevel::level = 1;
  // The win takes the saved level from 1 to 2, which is exactly the rating level set here.
  SetRateLevel(2);
  Open({{{1, 1}, "one_board"}});
  // Setting the difficulty by hand and loading again goes straight to the difficult stage, without
  // playing the easy one first.
  flow->LevelDifficule = 1;
  flow->LoadLevel();
  Seconds(0.3);
  Tap(0, 2);
  Tap(3, -3);
  ASSERT_TRUE(RunUntil([&] { return game::LevelEndScreens::Instance().winShown == 1; }, 6.0));
}

TEST_F(FlowScene, ADifficultWinWaitsForTheTicketPopupToClose) {
  Open({{{1, 1}, "one_board"}});
  flow->LevelDifficule = 1;
  flow->LoadLevel();
  Seconds(0.3);
  // Marks the ticket popup as open before the winning move, so the win finds it open.
  game::MagicTicket::checkactive = 1;
  int completes = 0;
  auto h = game::LevelController::EventCompleteGame().Subscribe([&] { ++completes; });
  Tap(0, 2);
  Tap(3, -3);
  // The level is saved as won while the popup is still open; only the completion and the blur
  // wait. The three further seconds show that they are held back and not merely late.
  ASSERT_TRUE(RunUntil([&] { return game::SavedLevel::level == 2; }, 4.0));
  Seconds(3.0);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(game::EffectBlur::get_Instance()->playing());
  game::MagicTicket::Close();
  Seconds(2.0);
  EXPECT_EQ(completes, 1);
  // Closing a second time must not complete the level again: the wait ends with the first close.
  game::MagicTicket::Close();
  Seconds(2.0);
  EXPECT_EQ(completes, 1);
  game::LevelController::EventCompleteGame().Unsubscribe(h);
}

// Adds a running clock to the scene. The flow behaves differently with and without one: time can
// run out, popups can pause it, and taps are passed on to the tutorial.
class TimedScene : public PuzzleScene {
 protected:
  void SetUp() override {
    PuzzleScene::SetUp();
    // A limit of 1 for whatever level is played, so the time-out arrives within the 3 seconds the
    // test waits for it. The source is set through a static function and outlives the scene, which
    // is why TearDown has to clear it.
    game::Timer::SetLevelTimeSource([] { return 1; });
    engine::World::Instance().BeginBuild();
    engine::GameObject* g = engine::GameObject::Create("Timer");
    timer = g->AddComponent<game::Timer>();
    // The clock text is created and assigned before EndBuild, so the timer already has its text
    // when the build is closed.
    timer->uiText = engine::GameObject::Create("clock", g->transform())->AddComponent<engine::TextRenderer>();
    engine::World::Instance().EndBuild();
  }
  void TearDown() override {
    game::Timer::SetLevelTimeSource({});
    PuzzleScene::TearDown();
  }
  game::Timer* timer = nullptr;
};

TEST_F(TimedScene, TimeOutFreezesOnlyTheBoardsThatHangOnNothing) {
  Open({{{1, 0}, "timeout"}});
  game::GameManager::dataSave().DailyQuests[4].progress = 2;  // two wins in a row before this level
  game::Board_Item* hanging = Board(0);
  // Board 1 has no active pin from the start, so it is already falling when the clock runs out.
  // Board 0 hangs on a nail and must stay under physics.
  game::Board_Item* loose = Board(1);
  EXPECT_TRUE(hanging->checkActive());
  EXPECT_FALSE(loose->checkActive());
  ASSERT_TRUE(RunUntil([&] { return game::LevelEndScreens::Instance().loseShown == 1; }, 3.0));
  EXPECT_EQ(game::LevelEndScreens::Instance().loseKind, 0);
  EXPECT_TRUE(loose->rb->isKinematic());
  EXPECT_EQ(loose->rb->velocity().Magnitude(), 0);
  EXPECT_FALSE(hanging->rb->isKinematic());
  // Taken after the freeze. Half a second later the height may differ by no more than 1e-4, which
  // a board still falling would exceed.
  const float y = loose->transform()->position().y;
  Seconds(0.5);
  EXPECT_NEAR(loose->transform()->position().y, y, 1e-4);
  EXPECT_EQ(game::GameMonitor::Instance().flagDifficultSupport, -1);
  // Running out of time breaks the in-a-row quest.
  EXPECT_EQ(game::GameManager::dataSave().DailyQuests[4].progress, 0);
  // The continue of the lose screen lets them fall again.
  loose->ResumeBoard();
  Seconds(0.3);
  EXPECT_LT(loose->transform()->position().y, y - 0.1f);
}

TEST_F(TimedScene, TheRatingPopupPausesTheClockAndTapsReachTheTutorialHand) {
  Open({{{1, 0}, "timeout"}});
  int taps = 0;
  // Taps are passed on through this event only while the scene has a timer; the test after this
  // one checks the case without it.
  flow->checkActionUser.Subscribe([&] { ++taps; });
  EXPECT_FALSE(timer->IsPaused());
  ShowPopup(game::PopupName::POPUP_RATE);
  EXPECT_TRUE(timer->IsPaused());
  game::PopupManager::HidePopup(game::PopupName::POPUP_RATE);
  EXPECT_FALSE(timer->IsPaused());
  ShowPopup(game::PopupName::POPUP_SETTING);  // the settings popup stops the clock as well
  EXPECT_TRUE(timer->IsPaused());
  game::PopupManager::HidePopup(game::PopupName::POPUP_SETTING);
  EXPECT_FALSE(timer->IsPaused());
  ShowPopup(game::PopupName::POPUP_DAILY);  // other popups are not the flow's business
  EXPECT_FALSE(timer->IsPaused());
  game::PopupManager::HidePopup(game::PopupName::POPUP_DAILY);
  Tap(-1.2f, 2);
  EXPECT_EQ(taps, 1);
}

// The counterpart of the timed test above: the same subscription and a tap on a nail, but no Timer
// in the scene, so the event stays silent.
TEST_F(FlowScene, WithoutATimerTapsRaiseNothingForTheTutorial) {
  Open({{{1, 0}, "two_boards"}});
  int taps = 0;
  flow->checkActionUser.Subscribe([&] { ++taps; });
  Tap(0, 2);
  EXPECT_EQ(taps, 0);
}

TEST_F(FlowScene, SceneStartPlaysTheGameMusicAndCaptionsTheClampedLevel) {
  game::SavedLevel::level = 5000;
  // No frame runs before the checks, so the caption and the music must be set by the time
  // AddComponent returns.
  engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
  EXPECT_EQ(game::GameHud::Instance().caption, "Level 2000");
  EXPECT_EQ(game::SoundManager::Instance().music, static_cast<int>(game::AudioClipType::SFX_BGM5));
  // The upper bound of 2000 applies to the caption only: the level id stays 5000. The lower bound
  // does apply to the id, so 0 and -3 both give 1.
  EXPECT_EQ(game::LevelController::LevelIDInt(), 5000);
  game::SavedLevel::level = 0;
  EXPECT_EQ(game::LevelController::LevelIDInt(), 1);
  game::SavedLevel::level = -3;
  EXPECT_EQ(game::LevelController::LevelIDInt(), 1);
}

TEST_F(FlowScene, BoosterSpendsAreReportedAfterAShortDelay) {
  Open({{{1, 0}, "two_boards"}});
  controller->DelayckResourceSpend("undoStr", "ticket");
  // Checked before a frame has run: the report must not be sent from inside the call. After 0.2
  // seconds it is there, with the first argument as the currency and the second as the item type.
  EXPECT_EQ(servicestest::TestAnalytics().Count("resource_spend"), 0);
  Seconds(0.2);
  const game::AnalyticsEvent* r = servicestest::TestAnalytics().Last("resource_spend");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(r, "resource_currency"), "undoStr");
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(r, "item_type"), "ticket");
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(r, "level"), "1");
}

// Deselecting a nail pushes every free board within 2 units along its motion with a force of 3.
TEST_F(FlowScene, DeselectingPushesNearbyFreeBoards) {
  Open({{{1, 0}, "snap"}});
  game::Board_Item* b = Board(0);
  game::Nail_Item* n = NailAt(0, 1.2f);
  Tap(0, 1.2f);
  // The nail is still selected while its joint is switched off, so the second tap deselects it
  // with a free, moving board close by.
  n->listSlotBoardItem[0]->SetHingeJointInSlotBool(false);  // the board is loose and falls
  // The push goes along the board's motion, so the board needs a clear downward speed first; at
  // rest there would be no direction to push in.
  Seconds(0.1);
  const float before = b->rb->velocity().y;
  ASSERT_LT(before, -0.1f);
  // A frame need not contain a physics step, so the loop below waits on the step counter instead
  // of a number of frames. The expected change in speed is worked out for a single step.
  const uint64_t steps = engine::Physics2D::stepCount();
  Tap(0, 1.2f);
  while (engine::Physics2D::stepCount() < steps + 1) engine::Loop::RunFrame();
  const float dv = b->rb->velocity().y - before;
  const float gravityOnly = engine::Physics2D::gravity().y * engine::Time::fixedDeltaTime;
  // The change in speed from a force over one step is force / mass * step, negative because the
  // board is moving down. With a mass of 1 and a step of 0.02 s it would be -0.06, added to what
  // gravity gives.
  const float push = -3.0f / b->rb->mass() * engine::Time::fixedDeltaTime;
  EXPECT_NEAR(dv, gravityOnly + push, 0.01f);
}

class UndoScene : public PuzzleScene {
 protected:
  void SetUp() override {
    PuzzleScene::SetUp();
    Open({{{1, 0}, "two_boards"}});
  }
};

TEST_F(UndoScene, UndoBringsBackTheNailItsPinsAndTheFallenBoard) {
  game::Nail_Item* n = NailAt(0, 2);
  game::Board_Item* b = Board(0);
  // The pose is recorded before the first tap; it is what the undo has to bring back.
  const Vector3 pos = b->transform()->position();
  const float rot = b->transform()->rotation().ZAngle();
  Tap(0, 2);
  Tap(4, 4);
  ASSERT_TRUE(RunUntil([&] { return b->checkDestroy; }, 4.0));
  ASSERT_EQ(flow->NumberBoardDestroy, 1);
  back->Active();
  EXPECT_EQ(flow->NumberBoardDestroy, 0);
  EXPECT_FALSE(b->checkDestroy);
  EXPECT_NEAR(b->transform()->position().x, pos.x, 1e-4);
  EXPECT_NEAR(b->transform()->position().y, pos.y, 1e-4);
  EXPECT_NEAR(b->transform()->rotation().ZAngle(), rot, 1e-3);
  // The speed of the fall has to be cleared with the pose, or the restored board would carry on
  // downwards.
  EXPECT_EQ(b->rb->velocity().Magnitude(), 0);
  EXPECT_TRUE(b->checkActive());
  // The link between nail and hole is held on both sides: the nail names its hole, and the hole
  // has a flag and a pointer to its nail. Undo has to mend the old hole and clear the new one, or
  // a later tap would find a nail where none stands.
  EXPECT_EQ(n->slot_item, HoleAt(0, 2));
  EXPECT_TRUE(HoleAt(0, 2)->hasNail);
  EXPECT_EQ(HoleAt(0, 2)->nail_item, n);
  EXPECT_FALSE(HoleAt(4, 4)->hasNail);
  EXPECT_EQ(HoleAt(4, 4)->nail_item, nullptr);
  EXPECT_NEAR(n->transform()->position().y, 2, 1e-4);
  EXPECT_EQ(Enabled(n), 1);
  EXPECT_EQ(play->targetNail, n);  // back in its hole, lifted and selected
  EXPECT_TRUE(n->lifted());
  // It hangs again; a short while later the nail has its layer back.
  Seconds(1.0);
  // The tolerance is wider than right after the undo, since the board has been hanging under
  // physics for a second.
  EXPECT_NEAR(b->transform()->position().y, pos.y, 0.05);
  EXPECT_NE(n->gameObject()->layer(), 6);
  // Undo holds one move: a second press does nothing.
  back->Active();
  // A second undo of the same move would take the count to -1.
  EXPECT_EQ(flow->NumberBoardDestroy, 0);
}

TEST_F(UndoScene, OnlyTheLastOfTwoMovesIsTakenBack) {
  game::Nail_Item* n = NailAt(5, -3);
  Tap(5, -3);
  Tap(4, 4);
  ASSERT_EQ(n->slot_item, HoleAt(4, 4));
  Tap(4, 4);
  Tap(5, -3);  // back again: B's open hole is there
  ASSERT_EQ(n->slot_item, HoleAt(5, -3));
  // The nail went (5, -3) to (4, 4) and back. Taking back only the second move leaves it at (4,
  // 4); taking back both would leave it at (5, -3), where it already stands.
  back->Active();
  EXPECT_EQ(n->slot_item, HoleAt(4, 4));
  EXPECT_TRUE(HoleAt(4, 4)->hasNail);
  EXPECT_FALSE(HoleAt(5, -3)->hasNail);
}

TEST_F(UndoScene, APulledNailComesBackShownAndPinningButNotSelected) {
  game::Nail_Item* n = NailAt(0, 2);
  game::Board_Item* b = Board(0);
  const float y = b->transform()->position().y;
  // Arms the pull for one nail: the next tap pulls the nail instead of selecting it, and `check`
  // is off again afterwards.
  game::NailPullFeature::Instance().SetupFeature();
  Tap(0, 2);
  EXPECT_FALSE(game::NailPullFeature::Instance().check);
  EXPECT_EQ(n->checkdestroy, 1);
  EXPECT_EQ(game::Nail_Item::checkchungdestroy, 1);
  EXPECT_FALSE(n->headVisible());
  EXPECT_FALSE(n->ColiderNail->enabled());
  EXPECT_EQ(n->gameObject()->layer(), 6);
  EXPECT_FALSE(HoleAt(0, 2)->hasNail);
  EXPECT_EQ(root().litsnail_mydictionary.Find(game::PositionKey(engine::Vector3{0, 2, 0})), n);  // stays recorded
  EXPECT_FALSE(b->checkActive());
  Seconds(0.5);
  EXPECT_LT(b->transform()->position().y, y - 0.3f);
  // Undoing a pull restores the nail, its collider, its pin and the board's pose, but unlike
  // undoing a move it leaves nothing selected.
  back->Active();
  EXPECT_TRUE(n->headVisible());
  EXPECT_TRUE(n->ColiderNail->enabled());
  EXPECT_EQ(play->targetNail, nullptr);
  EXPECT_TRUE(HoleAt(0, 2)->hasNail);
  EXPECT_EQ(HoleAt(0, 2)->nail_item, n);
  EXPECT_EQ(Enabled(n), 1);
  EXPECT_NEAR(b->transform()->position().y, y, 1e-4);
  EXPECT_TRUE(b->checkActive());
  Seconds(0.5);
  EXPECT_NE(n->gameObject()->layer(), 6);
  // Back in play: it can be selected and moved again.
  Tap(0, 2);
  EXPECT_EQ(play->targetNail, n);
}

TEST_F(UndoScene, UndoAfterPullingTheNailMovedLastPutsItBackWhereItStoodBeforeTheMove) {
  game::Nail_Item* n = NailAt(5, -3);
  Tap(5, -3);
  Tap(4, 4);
  ASSERT_EQ(n->slot_item, HoleAt(4, 4));
  game::NailPullFeature::Instance().SetupFeature();
  Tap(4, 4);
  ASSERT_EQ(n->checkdestroy, 1);
  // The pull came last, yet the nail returns to (5, -3), where it stood before the move, and not
  // to (4, 4), where it was pulled. Both holes are checked so that neither keeps a stale link.
  back->Active();
  EXPECT_EQ(n->slot_item, HoleAt(5, -3));
  EXPECT_TRUE(HoleAt(5, -3)->hasNail);
  EXPECT_EQ(HoleAt(5, -3)->nail_item, n);
  EXPECT_FALSE(HoleAt(4, 4)->hasNail);
  EXPECT_EQ(HoleAt(4, 4)->nail_item, nullptr);
  EXPECT_NEAR(n->transform()->position().x, 5, 1e-4);
  EXPECT_TRUE(n->headVisible());
  EXPECT_EQ(play->targetNail, nullptr);
}

// A board the move turned about its other pin, that the moved nail did not pin before and that was not free, keeps
// its new pose after undo; only its new pin is released.
TEST_F(FlowScene, UndoKeepsTheTurnOfABoardTheNailDidNotPinBefore) {
  Open({{{1, 0}, "undo_turn"}});
  game::Board_Item* c = Board(0);
  game::Nail_Item* n = NailAt(6, 0);
  const float z0 = c->transform()->rotation().ZAngle();
  Tap(6, 0);
  Tap(3, -1.2f);
  ASSERT_EQ(n->slot_item, HoleAt(3, -1.2f));
  ASSERT_EQ(n->listSlotBoardItem.size(), 1u);
  // Kept aside because the undo may change the nail's own list, and the joint has to be checked
  // afterwards.
  game::Slot_board_Item* newPin = n->listSlotBoardItem[0];
  const float turned = c->transform()->rotation().ZAngle();
  // The board must have turned by a clear 0.3 degrees. Without that, the check against `turned`
  // with its tolerance of 0.05 could not tell a kept pose from a restored one.
  ASSERT_GT(std::fabs(turned - z0), 0.3f);
  back->Active();
  EXPECT_EQ(n->slot_item, HoleAt(6, 0));
  EXPECT_FALSE(newPin->hingeJointInSlot->enabled());
  EXPECT_NEAR(c->transform()->rotation().ZAngle(), turned, 0.05f);
  EXPECT_TRUE(c->checkActive());  // still on its first pin
}

TEST_F(UndoScene, APullDuringThePullModeOfAHiddenNailFallsThroughToANormalTap) {
  game::Nail_Item* n = NailAt(0, 2);
  n->HideNail();
  // The mode is switched on directly, with the nail already hidden. Such a nail is not pulled, and
  // the tap selects it as it would outside the mode.
  game::NailPullFeature::Instance().check = true;
  Tap(0, 2);
  EXPECT_EQ(n->checkdestroy, 0);
  EXPECT_EQ(play->targetNail, n);
}

TEST_F(UndoScene, ReplayReportsWhetherAnyHoleWasLeftAndRestartsTheEasyStage) {
  flow->LevelDifficule = 1;
  // Only registers the difficult stage and loads nothing: the two loads counted at the end are the
  // one from Open and the one from the replay.
  SetStage(1, 1, "two_boards");
  flow->ReplayLevel();
  const game::AnalyticsEvent* r = servicestest::TestAnalytics().Last("level_end");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(r, "success"), "False");
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(r, "reason"), "Replay");
  EXPECT_EQ(flow->LevelDifficule, 0);
  EXPECT_EQ(Loads(), 2);
}

TEST_F(FlowScene, ReplayWithNoUsableHoleSaysSo) {
  Open({{{1, 0}, "snap"}});
  // Fill the only empty hole's place: a nail there means no hole can receive one.
  HoleAt(0, -1.2f)->hasNail = true;
  // The same call as in the test above, but with no hole left to move to, so the reason sent is a
  // different one.
  flow->ReplayLevel();
  EXPECT_EQ(servicestest::AnalyticsCapture::Param(servicestest::TestAnalytics().Last("level_end"), "reason"),
            "Replay_MoveOut");
}

TEST_F(FlowScene, AnAdLockedHoleOpensTheBoosterPopupAndNeverTakesTheNail) {
  Open({{{1, 0}, "two_boards"}});
  game::Slot_Item* hole = HoleAt(4, 4);
  // Lives on the stack while the hole holds a bare pointer to it, so the pointer must be gone
  // before the test returns.
  game::Ad_Item marker;
  hole->Aditem = &marker;
  Tap(0, 2);
  Tap(4, 4);
  EXPECT_EQ(NailAt(0, 2)->slot_item, HoleAt(0, 2));
  auto& popup = game::GameInBooster::Instance();
  EXPECT_TRUE(popup.shown);
  EXPECT_FALSE(popup.nhan1Visible);
  EXPECT_TRUE(popup.nhan2Visible);
  EXPECT_EQ(game::GameInBooster::NameBooster, "holeStr");
  // Stands for the player accepting the offer: the hole loses its lock and the unlock effect plays
  // once.
  popup.ActionBoosterFunction();
  EXPECT_EQ(hole->Aditem, nullptr);
  EXPECT_EQ(marker.unlockPlays, 1);
  // A failed EXPECT does not stop the test, so the pointer is cleared here even if the booster
  // left it in place.
  hole->Aditem = nullptr;
}

TEST_F(FlowScene, ReloadsReuseThePooledObjects) {
  Open({{{1, 0}, "stack"}});
  // Counted after the first load, when the pools have already made what this stage needs. Three
  // more loads must take their objects from there, so the totals may not grow.
  const size_t objects = engine::World::Instance().ObjectCount();
  const int boards = controller->spawnerDictionary.at("bar")->CountAll();
  const int nails = game::NailSpawner::get_Instance()->_pool.CountAll();
  for (int i = 0; i < 3; ++i) {
    flow->LoadLevel();
    Seconds(0.3);
  }
  EXPECT_EQ(Loads(), 4);
  EXPECT_EQ(engine::World::Instance().ObjectCount(), objects);
  EXPECT_EQ(controller->spawnerDictionary.at("bar")->CountAll(), boards);
  EXPECT_EQ(game::NailSpawner::get_Instance()->_pool.CountAll(), nails);
  EXPECT_EQ(root().listboard.size(), 2u);
  // The reloaded stage plays like the first.
  EXPECT_EQ(Enabled(NailAt(-1.2f, 0)), 2);
  for (game::Board_Item* b : root().listboard) {
    EXPECT_FALSE(b->checkDestroy);
    // Still 4 holes for each board: a reused board that kept its old list would show more.
    EXPECT_EQ(b->listslot.size(), 4u);
  }
}

TEST_F(FlowScene, WinningTheLastLevelNumberKeepsIt) {
  // One more than the largest int wrapped to a negative level and the player's progress was gone.
  Open({{{1, 0}, "one_board"}});
  // Set after Open, so the stage is loaded for an ordinary level and only the win sees the largest
  // int.
  game::SavedLevel::level = std::numeric_limits<int>::max();
  // Has to exist before the win is called, to catch the message logged during it.
  enginetest::LogCapture log;
  flow->OptionWinDifficult_Hard();
  EXPECT_EQ(game::SavedLevel::level, std::numeric_limits<int>::max());
  EXPECT_TRUE(log.Contains("is the last level number"));
}

}  // namespace
}  // namespace puzzletest
