// The state the game writes (its record, through the engine's JSON writer) is what levelverify reads.

#include <gtest/gtest.h>

#include <array>

#include "engine/json/json.h"
#include "game/automation_state/automation_state.h"
#include "tools/levelverify/live_state.h"

namespace levelverify {
namespace {

using GameState = game::AutomationState<std::array<double, 2>>;

// Fills the optional fields as well as the plain ones, so that a field lost on the way shows up in
// a comparison.
GameState APlayedStage() {
  GameState s;
  s.scene = "scn_game";
  s.time = 3.25;
  s.frame = 195;
  s.level = 12;
  s.stage = 1;
  s.timer = 88;
  s.paused = false;
  s.wins = 1;
  s.losses = 2;
  s.lost = false;
  s.boardsGone = 1;
  // bar refers into the vector, so its fields are all set before the next emplace_back, which may
  // move the storage.
  GameState::Board& bar = s.boards.emplace_back();
  bar.kind = "bar";
  bar.position = {-0.5, 2.875};
  bar.rotation = 354.5;
  bar.layer = 3;
  bar.pinned = 1;
  bar.anchors = std::vector<std::array<double, 2>>{std::array<double, 2>{-1.25, 3}};
  bar.centerOfMass = std::array<double, 2>{-0.5, 2.5};
  GameState::Board& gone = s.boards.emplace_back();
  gone.kind = "Circle200_wood";
  gone.destroyed = true;
  // This anchors list is present but empty, which must not be read back as an absent one.
  gone.anchors.emplace();
  // The flags are hasNail, locked and adLocked in that order: the first hole is nailed and
  // ad-locked, the second only locked.
  s.holes.push_back({"(-1.25, 3.00, 0.00)", {-1.25, 3}, true, false, true});
  s.holes.push_back({"(2.00, -3.20, 0.00)", {2, -3.2}, false, true, false});
  s.screws.push_back({"(-1.25, 3.00, 0.00)", {-1.25, 3}, 9, true, true});
  s.panels = std::vector<std::string>{"SettingPanel"};
  s.drawn = 40;
  return s;
}

TEST(LiveStateRoundTrip, EveryFieldTheGameWritesIsReadBack) {
  const GameState written = APlayedStage();
  LiveState s = LiveState::FromJson(engine::JsonWriteValue(written));
  // The streamed front() runs only when the check fails, and then the list is not empty.
  EXPECT_TRUE(s.problems.empty()) << s.problems.front();
  EXPECT_EQ(s.scene, "scn_game");
  EXPECT_EQ(s.time, 3.25);
  EXPECT_EQ(s.frame, 195);
  EXPECT_EQ(s.level, 12);
  EXPECT_EQ(s.stage, 1);
  EXPECT_EQ(s.timer, 88);
  EXPECT_EQ(s.paused, false);
  EXPECT_EQ(s.wins, 1);
  EXPECT_EQ(s.losses, 2);
  EXPECT_EQ(s.boardsGone, 1);
  ASSERT_EQ(s.boards.size(), 2u);
  EXPECT_EQ(s.boards[0].kind, "bar");
  EXPECT_EQ(s.boards[0].position, (levelgen::Point2{-0.5, 2.875}));
  EXPECT_EQ(s.boards[0].rotation, 354.5);
  EXPECT_EQ(s.boards[0].layer, 3);
  EXPECT_EQ(s.boards[0].pinned, 1);
  ASSERT_TRUE(s.boards[0].anchors.has_value());
  EXPECT_EQ(*s.boards[0].anchors, (std::vector<levelgen::Point2>{{-1.25, 3}}));
  EXPECT_EQ(s.boards[0].centerOfMass, (levelgen::Point2{-0.5, 2.5}));
  EXPECT_TRUE(s.boards[1].destroyed);
  // Present and empty here, unlike centerOfMass below, which the gone board did not set and which
  // so reads as absent.
  EXPECT_EQ(s.boards[1].anchors, std::vector<levelgen::Point2>{});
  EXPECT_EQ(s.boards[1].centerOfMass, std::nullopt);
  ASSERT_EQ(s.holes.size(), 2u);
  EXPECT_EQ(s.holes[0].key, "(-1.25, 3.00, 0.00)");
  EXPECT_TRUE(s.holes[0].hasNail);
  EXPECT_TRUE(s.holes[0].adLocked);
  EXPECT_TRUE(s.holes[1].locked);
  EXPECT_EQ(s.holes[1].position, (levelgen::Point2{2, -3.2}));
  // Selected gives a pointer that may be null, so the test stops here before reading through it.
  ASSERT_NE(s.Selected(), nullptr);
  EXPECT_EQ(s.Selected()->layer, 9);
  EXPECT_EQ(s.panels, std::vector<std::string>{"SettingPanel"});
  EXPECT_EQ(s.drawn, 40);
  // Two boards, one of them destroyed, leave 1.
  EXPECT_EQ(s.BoardsLeft(), 1);
}

TEST(LiveStateRoundTrip, FieldsTheGameLeavesOutReadAsAbsent) {
  GameState written = APlayedStage();
  written.timer.reset();
  written.paused.reset();
  written.boards[0].centerOfMass.reset();
  written.screws[0].active.reset();
  const engine::Json j = engine::JsonWriteValue(written);
  // An unset optional leaves its key out altogether; it is not written as null.
  EXPECT_FALSE(j.contains("timer"));
  EXPECT_FALSE(j["boards"][0].contains("centerOfMass"));
  LiveState s = LiveState::FromJson(j);
  // The reader accepts absent optional fields without reporting a problem.
  EXPECT_TRUE(s.problems.empty()) << s.problems.front();
  EXPECT_EQ(s.timer, std::nullopt);
  EXPECT_EQ(s.boards[0].centerOfMass, std::nullopt);
  // A screw that does not say is in play.
  EXPECT_NE(s.Selected(), nullptr);
}

// The keys and their order are the answer the protocol has always given.
TEST(LiveStateRoundTrip, TheWrittenKeysKeepTheirOrder) {
  // Iteration has to give the keys in the order they were written, so this also relies on
  // engine::Json keeping insertion order.
  const engine::Json j = engine::JsonWriteValue(APlayedStage());
  std::vector<std::string> keys, board, hole, screw;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  for (const auto& [k, v] : j["boards"][0].items()) board.push_back(k);
  for (const auto& [k, v] : j["holes"][0].items()) hole.push_back(k);
  for (const auto& [k, v] : j["screws"][0].items()) screw.push_back(k);
  // APlayedStage sets timer, paused and panels, so the keys that can be left out appear too and
  // take their place in the order.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"scene", "time", "frame", "level", "stage", "timer", "paused", "wins", "losses",
                                      "lost", "boardsGone", "boards", "holes", "screws", "panels", "drawn"}));
  EXPECT_EQ(board, (std::vector<std::string>{"kind", "position", "rotation", "layer", "destroyed", "pinned", "anchors",
                                             "centerOfMass"}));
  EXPECT_EQ(hole, (std::vector<std::string>{"key", "position", "hasNail", "locked", "adLocked"}));
  EXPECT_EQ(screw, (std::vector<std::string>{"key", "position", "layer", "selected", "active"}));
  // A position is an array of x and y, not an object with named members.
  EXPECT_EQ(j["boards"][0]["position"], engine::Json::array({-0.5, 2.875}));
}

}  // namespace
}  // namespace levelverify
