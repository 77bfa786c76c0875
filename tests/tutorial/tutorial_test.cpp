// The first level's tutorial on a fixture stage: the arrow's steps, the lit outline, the completion report, and
// the pointing hand walking through its placements one tap at a time.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/sprite_renderer.h"
#include "game/level_format/hand_tut.h"
#include "game/tutorial/hand_turtorial.h"
#include "game/tutorial/tutorial.h"
#include "tests/puzzle/puzzle_scene.h"

namespace {

using engine::Vector3;

// Runs frames until `done` holds or `seconds` of game time have passed.
template <class F>
bool RunUntil(F done, double seconds) {
  const double end = engine::Time::time() + seconds;
  while (!done() && engine::Time::time() < end) engine::Loop::RunFrame();
  return done();
}

class TutorialScene : public puzzletest::PuzzleScene {
 protected:
  game::Tutorial* tutorial = nullptr;
  engine::GameObject* arrow = nullptr;
  engine::GameObject* text = nullptr;
  void AddTutorial() {
    engine::GameObject* g = engine::GameObject::Create("Tutorial");
    arrow = engine::GameObject::Create("Arrow", g->transform());
    text = engine::GameObject::Create("Text");
    text->SetActive(false);
    arrow->SetActive(false);
    tutorial = g->AddComponent<game::Tutorial>();
    tutorial->Arrow = arrow;
    tutorial->textNotification = text;
  }
  static bool Lit(game::Nail_Item* n) { return n->Outline && n->Outline->enabled(); }
  static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
  }
};

TEST_F(TutorialScene, TheArrowPointsAtTheScrewThenTheHoleThenTheScrewAndTheEndIsReportedOnce) {
  Open({{{1, 0}, "one_board"}, {{1, 1}, "one_board"}});
  AddTutorial();
  flow->LoadLevel();  // the stage starts again with the tutorial listening
  Seconds(0.1);
  EXPECT_TRUE(text->activeSelf());
  EXPECT_FALSE(arrow->activeSelf()) << "the arrow waits 0.15 s";
  Seconds(0.1);
  ASSERT_TRUE(arrow->activeSelf());
  game::Nail_Item* nail = NailAt(0, 2);
  ASSERT_EQ(tutorial->nail_Item, nail);
  EXPECT_TRUE(Lit(nail));
  ExpectNear(tutorial->ArrowTarget(), {0, 2.75f, 0});
  Seconds(0.6);
  ExpectNear(arrow->transform()->position(), {0, 2.75f, 0});

  Tap(0, 2);  // lifted: the arrow goes to the other hole
  EXPECT_FALSE(Lit(nail));
  ASSERT_EQ(tutorial->slot_Item, HoleAt(3, -3));
  ExpectNear(tutorial->ArrowTarget(), {3, -2.25f, 0});
  Tap(3, -3);  // driven in: back above the screw, whose outline stays off in the target hole
  ExpectNear(tutorial->ArrowTarget(), {3, -2.25f, 0});
  EXPECT_FALSE(Lit(nail));

  std::weak_ptr<engine::LifeToken> life = tutorial->lifeToken();
  ASSERT_TRUE(RunUntil([&] { return tutorial->completed(); }, 5.0));
  EXPECT_FALSE(text->activeSelf());
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(servicestest::TestAnalytics().Count("af_tutorial_completion"), 1);
  // The difficult stage shows no tutorial.
  ASSERT_TRUE(RunUntil([&] { return flow->LevelDifficule == 1 && life.expired(); }, 4.0));
  EXPECT_EQ(servicestest::TestAnalytics().Count("af_tutorial_completion"), 1);
}

TEST_F(TutorialScene, PuttingTheScrewBackLightsItAgainAndLaterLevelsHaveNoTutorial) {
  Open({{{1, 0}, "two_boards"}});
  AddTutorial();
  flow->LoadLevel();
  Seconds(0.3);
  game::Nail_Item* nail = tutorial->nail_Item;
  ASSERT_NE(nail, nullptr);
  const Vector3 home = nail->transform()->position();
  Tap(home.x, home.y);
  EXPECT_FALSE(Lit(nail));
  EXPECT_EQ(tutorial->slot_Item, HoleAt(4, 4)) << "the free hole, not the one the other screw fills";
  Tap(home.x, home.y);  // put back where it was: far from the target hole
  ExpectNear(tutorial->ArrowTarget(), {home.x, home.y + 0.75f, 0});
  EXPECT_TRUE(Lit(nail));

  game::SavedLevel::level = 2;
  AddTutorial();
  std::weak_ptr<engine::LifeToken> later = tutorial->lifeToken();
  Frames(2);
  EXPECT_TRUE(later.expired()) << "the tutorial lives on level 1 only";
}

TEST_F(TutorialScene, TheHandTakesOnePlacementPerTapAndHidesWhenNoneIsLeft) {
  Open({{{1, 0}, "two_boards"}});
  game::HandTut a, b;
  a.pos = {1, 2, 0};
  a.scale = {1, 1, 1};
  a.rot = {0, 0, 30};
  b.pos = {-2, -1, 0};
  b.scale = {2, 2, 1};
  root().listHand = {a, b};
  engine::GameObject* g = engine::GameObject::Create("HandTurtorial");
  engine::GameObject* hand = engine::GameObject::Create("Hand", g->transform());
  g->AddComponent<game::HandTurtorial>()->hand = hand;  // the first placement at once
  ExpectNear(hand->transform()->position(), {1, 2, 0});
  EXPECT_TRUE(hand->activeSelf());
  flow->checkActionUser.Raise();  // a tap on a hole while the level has a timer
  ExpectNear(hand->transform()->position(), {-2, -1, 0});
  EXPECT_FLOAT_EQ(hand->transform()->localScale().x, 2.0f);
  flow->checkActionUser.Raise();
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_TRUE(root().listHand.empty());
}

}  // namespace
