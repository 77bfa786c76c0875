// Bombs through the real binary, by taps: a stage lost to a move bomb, and one won through a board bomb.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/app_session.h"

namespace {

using e2e::AppSession;
using e2e::TempDir;
using engine::Json;

const std::string kFixtures = std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/e2e/fixtures/";

Json Cmd(AppSession& app, const Json& command) {
  Json a = app.SendJson(command);
  EXPECT_TRUE(a.is_object() && a.value("ok", false)) << command.dump() << " -> " << a.dump();
  return a;
}
Json State(AppSession& app) { return Cmd(app, {{"cmd", "state"}})["state"]; }
void Step(AppSession& app, double seconds) { Cmd(app, {{"cmd", "step"}, {"seconds", seconds}}); }
void Tap(AppSession& app, double x, double y) { Cmd(app, {{"cmd", "tap"}, {"x", x}, {"y", y}}); }
void Move(AppSession& app, double fx, double fy, double tx, double ty) {
  Tap(app, fx, fy);
  Tap(app, tx, ty);
  Step(app, 0.3);
}
bool PanelOpen(const Json& state, const std::string& name) {
  for (const auto& p : state["panels"])
    if (p == name) return true;
  return false;
}

TEST(Bombs, AStageIsLostToAMoveBombOnItsLastMove) {
  TempDir dir;
  AppSession app(dir.path());
  Json s = Cmd(app, {{"cmd", "load_file"}, {"path", kFixtures + "move_bomb_easy.txt"}})["state"];
  ASSERT_EQ(s["bombs"].size(), 1u) << s["bombs"].dump();
  EXPECT_EQ(s["bombs"][0]["kind"], "Move");
  EXPECT_EQ(s["bombs"][0]["count"], 2);
  EXPECT_TRUE(s["bombs"][0]["armed"].get<bool>());
  // A screw lifted and put back is no move.
  Tap(app, -2.5, -2);
  Tap(app, -2.5, -2);
  EXPECT_EQ(State(app)["bombs"][0]["count"], 2);
  Move(app, -2.5, -2, 2.5, -2);
  s = State(app);
  EXPECT_EQ(s["bombs"][0]["count"], 1);
  EXPECT_FALSE(s["bombs"][0]["exploded"].get<bool>());
  Move(app, 2.5, -2, 0, -3);
  s = State(app);
  EXPECT_EQ(s["bombs"][0]["count"], 0);
  EXPECT_TRUE(s["bombs"][0]["exploded"].get<bool>());
  EXPECT_FALSE(s["bombs"][0]["armed"].get<bool>());
  EXPECT_EQ(s["losses"], 0) << "the lose screen comes a second after the blast";
  Step(app, 1.2);
  s = State(app);
  EXPECT_EQ(s["losses"], 1);
  EXPECT_TRUE(s["lost"].get<bool>());
  EXPECT_TRUE(PanelOpen(s, "DefaultUI")) << s["panels"].dump();
  // The stage clock was stopped with the blast: no second loss on time follows.
  const int clock = s["timer"].get<int>();
  Step(app, 10);
  s = State(app);
  EXPECT_EQ(s["losses"], 1);
  EXPECT_EQ(s["timer"], clock);
  EXPECT_EQ(app.Quit(), 0);
}

TEST(Bombs, AStageIsWonWhenABoardBombBlowsAwayTheLastTwoBoards) {
  TempDir dir;
  AppSession app(dir.path());
  Json s = Cmd(app, {{"cmd", "load_file"}, {"path", kFixtures + "board_bomb_easy.txt"}})["state"];
  ASSERT_EQ(s["boards"].size(), 2u);
  ASSERT_EQ(s["bombs"].size(), 1u) << s["bombs"].dump();
  EXPECT_EQ(s["bombs"][0]["kind"], "Board");
  EXPECT_EQ(s["bombs"][0]["board"], 0);
  Step(app, 0.5);
  EXPECT_TRUE(State(app)["bombs"][0]["armed"].get<bool>());
  // The bomb's board loses its only screw and drops onto the board below, which two screws still hold.
  Move(app, 0, 2, 2.5, 3);
  for (double t = 0; t < 2 && !State(app)["bombs"][0].value("exploded", false); t += 0.05) Step(app, 0.05);
  s = State(app);
  ASSERT_EQ(s["stage"], 0);
  ASSERT_TRUE(s["bombs"][0].value("exploded", false)) << s["bombs"].dump();
  EXPECT_EQ(s["boardsGone"], 2);
  EXPECT_TRUE(s["boards"][0]["destroyed"].get<bool>());
  EXPECT_TRUE(s["boards"][1]["destroyed"].get<bool>());
  EXPECT_EQ(s["losses"], 0);
  // The easy stage is won: the blur carries the player into the difficult stage.
  Step(app, 3);
  s = State(app);
  EXPECT_EQ(s["stage"], 1);
  EXPECT_EQ(s["losses"], 0);
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
