// Board bombs: armed after half a second, they go off only once their board hangs on no screw, and blowing
// away the last two boards wins the stage.
#include <gtest/gtest.h>

#include "game/puzzle/boom_board_item.h"
#include "tests/puzzle/puzzle_scene.h"

namespace puzzletest {
namespace {

class BoardBombScene : public PuzzleScene {
 protected:
  game::BoomBoardItem* Bomb() { return root().listBoomBoard.at(0); }
};

TEST_F(BoardBombScene, AFallingBoardBombBlowsAwayTheBoardItHitsAndItsOwnAndTheLastTwoWin) {
  Open({{{1, 0}, "board_bomb"}, {{1, 1}, "board_bomb"}});
  int ends = 0;
  engine::EventHandle h = game::LevelController::EventEndGame().Subscribe([&] { ++ends; });
  game::BoomBoardItem* bomb = Bomb();
  EXPECT_EQ(bomb->BoardItemParent, Board(0));
  EXPECT_FALSE(bomb->checkactive);
  Seconds(0.4);
  EXPECT_TRUE(bomb->checkactive);
  Tap(0, 2);
  Tap(4, 4);
  ASSERT_TRUE(RunUntil([&] { return bomb->exploded(); }, 2.0));
  EXPECT_TRUE(Board(0)->checkDestroy);
  EXPECT_TRUE(Board(1)->checkDestroy);
  EXPECT_FALSE(HoleAt(-1.2f, -1)->hasNail);  // the hit board's screws are gone with it
  game::Nail_Item* gone = NailAt(-1.2f, -1);
  ASSERT_NE(gone, nullptr);
  EXPECT_FALSE(gone->headVisible());
  EXPECT_FALSE(gone->ColiderNail->enabled()) << "no invisible peg stays behind";
  EXPECT_EQ(flow->NumberBoardDestroy, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(back->functionActive);
  // The blast stays where it went off, out of the boards.
  EXPECT_EQ(bomb->transform()->parent(), flow->MainLevelSetupCreateMap);
  EXPECT_TRUE(bomb->gameObject()->activeInHierarchy());
  game::LevelController::EventEndGame().Unsubscribe(h);
}

TEST_F(BoardBombScene, ABoardBombOnAPinnedBoardNeverGoesOff) {
  Open({{{1, 0}, "pinned_board_bomb"}});
  game::BoomBoardItem* bomb = Bomb();
  EXPECT_EQ(bomb->BoardItemParent, Board(1));
  Seconds(0.4);
  Tap(0, 2);
  Tap(4, 4);
  Seconds(2.0);
  // The upper board fell onto the pinned one and rests there.
  EXPECT_FALSE(bomb->exploded());
  EXPECT_TRUE(bomb->checkactive);
  EXPECT_FALSE(Board(0)->checkDestroy);
  EXPECT_FALSE(Board(1)->checkDestroy);
  EXPECT_LT(Board(0)->transform()->position().y, 1.0f);
  EXPECT_EQ(flow->NumberBoardDestroy, 0);
  EXPECT_TRUE(back->functionActive);
}

}  // namespace
}  // namespace puzzletest
