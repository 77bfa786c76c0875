// Standing bombs in a built stage: a move bomb counts completed moves only, a time bomb counts seconds with the
// level timer's pauses, and either one going off loses the stage with no time-out after it.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/text_renderer.h"
#include "game/features/timer.h"
#include "game/puzzle/boom_item.h"
#include "tests/puzzle/puzzle_scene.h"

namespace puzzletest {
namespace {

class BombScene : public PuzzleScene {
 protected:
  game::Boom_Item* Bomb() { return root().listBoom.at(0); }
  void Move(float fx, float fy, float tx, float ty) {
    Tap(fx, fy);
    Tap(tx, ty);
    Seconds(0.1);
  }
  static game::LevelEndScreens& Ends() { return game::LevelEndScreens::Instance(); }
};

TEST_F(BombScene, AMoveBombCountsMovesButNotDeselectsOrUndo) {
  Open({{{1, 0}, "move_bomb"}});
  game::Boom_Item* bomb = Bomb();
  ASSERT_EQ(bomb->TypeBoom, game::TypeBoom::Move);
  EXPECT_EQ(bomb->IntTime(), 3);
  EXPECT_EQ(bomb->textTime->text, "3");

  Move(-4, -4, -4, 0);
  ASSERT_TRUE(HoleAt(-4, 0)->hasNail);
  EXPECT_EQ(bomb->textTime->text, "2");
  // Lifting the screw and putting it back is no move.
  Tap(-4, 0);
  ASSERT_NE(play->targetNail, nullptr);
  Tap(-4, 0);
  EXPECT_EQ(play->targetNail, nullptr);
  EXPECT_EQ(bomb->IntTime(), 2);
  // Undo takes the screw back, not the move.
  back->Active();
  Seconds(0.1);
  EXPECT_TRUE(HoleAt(-4, -4)->hasNail);
  EXPECT_EQ(bomb->IntTime(), 2);
  // The screw comes back lifted: the next tap on a free hole drives it there.
  ASSERT_NE(play->targetNail, nullptr);
  Tap(-4, 4);
  Seconds(0.1);
  EXPECT_EQ(bomb->textTime->text, "1");
  EXPECT_FALSE(bomb->exploded());
  EXPECT_TRUE(back->functionActive);
  Move(-4, 4, -4, 0);
  EXPECT_EQ(bomb->IntTime(), 0);
  EXPECT_TRUE(bomb->exploded());
  // The blast: the number goes at once, the undo goes off when the bomb has swollen, the screen a second later.
  EXPECT_FALSE(bomb->canvas->activeSelf());
  Seconds(0.6);
  EXPECT_FALSE(back->functionActive);
  EXPECT_FALSE(bomb->spriteBoom->enabled());
  EXPECT_EQ(Ends().loseShown, 0);
  ASSERT_TRUE(RunUntil([&] { return Ends().loseShown == 1; }, 1.0));
  EXPECT_EQ(Ends().loseKind, game::Boom_Item::kLostToMoves);
  // Further moves do not count down or go off again.
  Move(-4, 0, -4, 4);
  EXPECT_EQ(bomb->IntTime(), 0);
  Seconds(2);
  EXPECT_EQ(Ends().loseShown, 1);
  // Undo refuses while the stage is over.
  back->Active();
  EXPECT_TRUE(HoleAt(-4, 4)->hasNail);
}

class TimedBombScene : public BombScene {
 protected:
  void SetUp() override {
    BombScene::SetUp();
    game::Timer::SetLevelTimeSource([] { return 9; });
    engine::World::Instance().BeginBuild();
    engine::GameObject* g = engine::GameObject::Create("Timer");
    timer = g->AddComponent<game::Timer>();
    timer->uiText = engine::GameObject::Create("clock", g->transform())->AddComponent<engine::TextRenderer>();
    engine::World::Instance().EndBuild();
  }
  void TearDown() override {
    game::Timer::SetLevelTimeSource({});
    BombScene::TearDown();
  }
  game::Timer* timer = nullptr;
};

TEST_F(TimedBombScene, ATimeBombStandsStillWhileTheTimerIsPausedAndGoesOffAfterItsSeconds) {
  Open({{{1, 0}, "time_bomb"}});
  game::Boom_Item* bomb = Bomb();
  ASSERT_EQ(bomb->TypeBoom, game::TypeBoom::Timer);
  // Built from TimeDeath 5; the first tick is at once and shows 5.
  EXPECT_EQ(bomb->textTime->text, "5");
  Seconds(1.85);  // 2 s since the build
  EXPECT_EQ(bomb->IntTime(), 3);
  // The settings popup, the booster popup and the support screen pause the level timer; the bomb holds still.
  timer->Pause();
  Seconds(4);
  EXPECT_EQ(bomb->IntTime(), 3);
  EXPECT_FALSE(bomb->exploded());
  timer->Resume();
  Seconds(2.05);
  EXPECT_EQ(bomb->IntTime(), 1);
  ASSERT_TRUE(RunUntil([&] { return bomb->exploded(); }, 1.1));
  EXPECT_FALSE(timer->running());  // the clock is stopped
  ASSERT_TRUE(RunUntil([&] { return Ends().loseShown == 1; }, 1.1));
  EXPECT_EQ(Ends().loseKind, game::Boom_Item::kLostToTime);
  // The stage clock had seconds left; none of them runs out into a second loss.
  Seconds(12);
  EXPECT_EQ(Ends().loseShown, 1);
  EXPECT_EQ(Ends().loseKind, game::Boom_Item::kLostToTime);
}

TEST_F(BombScene, ATimeBombGoesOffAfterItsSecondsAndNoTimeOutFollows) {
  Open({{{1, 0}, "time_bomb"}});
  game::Boom_Item* bomb = Bomb();
  Seconds(4.7);
  EXPECT_FALSE(bomb->exploded());
  ASSERT_TRUE(RunUntil([&] { return bomb->exploded(); }, 0.5));
  ASSERT_TRUE(RunUntil([&] { return Ends().loseShown == 1; }, 1.1));
  EXPECT_EQ(Ends().loseKind, game::Boom_Item::kLostToTime);
  // Back in the pool and out again, a bomb starts afresh.
  flow->LoadLevel();
  Seconds(0.2);
  EXPECT_FALSE(Bomb()->exploded());
  EXPECT_EQ(Bomb()->IntTime(), 5);
  EXPECT_TRUE(back->functionActive);
}

}  // namespace
}  // namespace puzzletest
