/*
 * Feeds a canned JSON snapshot of a two-bar stage through LiveState::FromJson and checks the
 * fields and the answers derived from them. Each edit is made to a local copy of the snapshot
 * before parsing, so a test differs from the valid state only by what it changes. Bad input does
 * not throw: it ends up in `problems`, which is empty after a complete parse.
 */
#include "tools/levelverify/live_state.h"

#include <gtest/gtest.h>

#include "tests/levelverify/canned.h"

namespace levelverify {
namespace {

TEST(LiveStateTest, ReadsEveryFieldTheGameWrites) {
  LiveState s = LiveState::FromJson(test::TwoBarsJustLoaded());
  EXPECT_TRUE(s.problems.empty()) << s.problems.front();
  EXPECT_EQ(s.scene, "scn_game");
  EXPECT_EQ(s.stage, 1);
  EXPECT_EQ(s.timer, 150);
  ASSERT_EQ(s.boards.size(), 2u);
  EXPECT_EQ(s.boards[1].kind, "bar");
  EXPECT_EQ(s.boards[1].layer, 1);
  EXPECT_NEAR(s.boards[0].rotation, 354.55, 0.01);
  EXPECT_NEAR(s.boards[0].position.y, 2.885, 0.001);
  EXPECT_EQ(s.boards[0].pinned, 1);
  ASSERT_EQ(s.holes.size(), 4u);
  EXPECT_TRUE(s.holes[0].hasNail);
  EXPECT_FALSE(s.holes[3].hasNail);
  EXPECT_NEAR(s.holes[3].position.x, 2.0, 1e-6);
  ASSERT_EQ(s.screws.size(), 2u);
  EXPECT_EQ(s.Selected(), nullptr);
  EXPECT_EQ(s.BoardsLeft(), 2);
}

TEST(LiveStateTest, NamesMissingAndMistypedFieldsInsteadOfThrowing) {
  engine::Json j = test::TwoBarsJustLoaded();
  j["boards"][0].erase("rotation");
  j["holes"][2]["hasNail"] = "yes";
  j.erase("screws");
  LiveState s = LiveState::FromJson(j);
  // One parse reports all three faults, so it does not stop at the first; indices in the messages
  // count from zero.
  ASSERT_EQ(s.problems.size(), 3u);
  EXPECT_EQ(s.problems[0], "board 0: no \"rotation\"");
  EXPECT_EQ(s.problems[1], "hole 2: \"hasNail\" has the wrong type");
  EXPECT_EQ(s.problems[2], "state: no list \"screws\"");
  EXPECT_FALSE(LiveState::FromJson(engine::Json::array()).problems.empty());
}

TEST(LiveStateTest, TheHeldScrewAndDestroyedBoardsAreSeen) {
  engine::Json j = test::TwoBarsJustLoaded();
  j["screws"][1]["selected"] = true;
  j["boards"][0]["destroyed"] = true;
  LiveState s = LiveState::FromJson(j);
  ASSERT_NE(s.Selected(), nullptr);
  EXPECT_NEAR(s.Selected()->position.x, 1.2, 1e-6);
  EXPECT_EQ(s.BoardsLeft(), 1);
}

}  // namespace
}  // namespace levelverify
