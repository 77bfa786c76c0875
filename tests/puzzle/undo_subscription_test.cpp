/*
 * Checks how a restore callback is tied to an undo event and its owner to one of the undo's lists.
 * Join does both and Subscribe only the first; Unsubscribe drops the callback but leaves the owner
 * listed, and Leave takes back both. A subscription finds the BackFeature in the scene by itself,
 * so the fixture has to create one before anything joins. The tests raise its events by hand to
 * play the part of an undo.
 */
#include "game/puzzle/undo_subscription.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/slot_item.h"
#include "tests/puzzle/puzzle_test.h"

namespace {

using game::BackFeature;
using game::UndoSubscription;

class UndoSubscriptionTest : public puzzletest::PuzzleTest {
 protected:
  void SetUp() override {
    PuzzleTest::SetUp();
    back = engine::GameObject::Create("BackFeature")->AddComponent<BackFeature>();
    hole = engine::GameObject::Create("hole")->AddComponent<game::Slot_Item>();
  }
  BackFeature* back = nullptr;
  game::Slot_Item* hole = nullptr;
};

// Two registrations in one move, then one undo: how many restores run under each rule, and the owner is listed once.
TEST_F(UndoSubscriptionTest, ASecondRegistrationDoesWhatItsRuleSays) {
  struct Case {
    UndoSubscription::Repeat repeat;
    int firstRuns, secondRuns;
  };
  const Case cases[] = {{UndoSubscription::Repeat::kReplace, 0, 1},
                        {UndoSubscription::Repeat::kKeepFirst, 1, 0},
                        {UndoSubscription::Repeat::kStack, 1, 1}};
  for (const Case& c : cases) {
    // Empties the lists of the pass before, so the size of 1 below counts this pass's owner alone.
    back->ClearForStage();
    UndoSubscription sub;
    int first = 0, second = 0;
    ASSERT_TRUE(sub.Join(
        &BackFeature::slotItemBackList, hole, [&] { ++first; }, c.repeat));
    // This returns true under kKeepFirst as well, although the new callback is dropped. The result
    // does not tell whether the callback will run.
    ASSERT_TRUE(sub.Join(
        &BackFeature::slotItemBackList, hole, [&] { ++second; }, c.repeat));
    back->EventBackFeature.Raise();
    EXPECT_EQ(first, c.firstRuns) << static_cast<int>(c.repeat);
    EXPECT_EQ(second, c.secondRuns) << static_cast<int>(c.repeat);
    EXPECT_EQ(back->slotItemBackList.size(), 1u);
    // The callbacks refer to first and second, which end with this pass, so they have to leave the
    // event before then.
    sub.Leave(&BackFeature::slotItemBackList, hole);
    EXPECT_TRUE(back->slotItemBackList.empty());
    EXPECT_FALSE(sub.subscribed());
  }
}

TEST_F(UndoSubscriptionTest, LeavingTheEventKeepsTheListEntryAndAnUndoRestoresNothing) {
  UndoSubscription sub;
  int runs = 0;
  ASSERT_TRUE(sub.Join(
      &BackFeature::slotItemBackList, hole, [&] { ++runs; }, UndoSubscription::Repeat::kReplace));
  sub.Unsubscribe();
  back->EventBackFeature.Raise();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(back->slotItemBackList.size(), 1u);
}

TEST_F(UndoSubscriptionTest, ASecondEventIsJoinedOnItsOwn) {
  // The constructor's argument picks the event; without one, as in the other tests, it is
  // EventBackFeature. Raising that one must not reach this subscription.
  UndoSubscription board(&BackFeature::EventBackFeatureBoard);
  int runs = 0;
  ASSERT_TRUE(board.Subscribe([&] { ++runs; }, UndoSubscription::Repeat::kStack));
  back->EventBackFeature.Raise();
  EXPECT_EQ(runs, 0);
  back->EventBackFeatureBoard.Raise();
  EXPECT_EQ(runs, 1);
}

TEST_F(UndoSubscriptionTest, WithoutAnUndoInTheSceneNothingIsJoined) {
  // Destroyed at once rather than at the end of the frame, so Join already finds no undo. It then
  // adds neither callback nor list entry and reports false.
  engine::GameObject::DestroyImmediate(back->gameObject());
  UndoSubscription sub;
  EXPECT_FALSE(sub.Join(
      &BackFeature::slotItemBackList, hole, [] {}, UndoSubscription::Repeat::kReplace));
  EXPECT_FALSE(sub.subscribed());
}

}  // namespace
