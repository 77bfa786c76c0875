// Named countdowns: per-second steps on the real-time clock, tick texts, completion and removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/profile/time_count_manager.h"
#include "tests/engine/core/engine_test.h"

namespace {

using game::TimeCountManager;
using game::TimeCountName;

// Steps countdowns by calling the static Step by hand, one call per second of countdown, and in
// one test by running frames with the manager attached as a component. Counters are added by name,
// then checked through captured callbacks, a lookup or the list itself. That list is static and
// outlives a test, so ResetEngine empties it after the base reset. Without that, a counter left
// over from one test could be stepped in the next and call a lambda whose captured locals are
// gone.
class TimeCountTest : public enginetest::EngineTest {
 protected:
  void ResetEngine() override {
    enginetest::EngineTest::ResetEngine();
    TimeCountManager::listTimeCount().clear();
  }
};

TEST(TimeCountText, LargestUnitsFirstWithoutPadding) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Below one day the smaller units stay even when zero, so 3600 gives "1h0m0s". From 86'400 up
  // only days and hours are shown: 86'400 + 3'600 + 61 loses its 1m1s and reads "1D1h". A negative
  // time reads as "0s".
  const Case cases[] = {{0, "0s"},          {5, "5s"},         {59, "59s"},          {60, "1m0s"},
                        {725, "12m5s"},     {3599, "59m59s"},  {3600, "1h0m0s"},     {5 * 3600 + 243, "5h4m3s"},
                        {86'399, "23h59m59s"}, {86'400, "1D0h"}, {86'400 + 3'600 + 61, "1D1h"},
                        {97'200 + 86'400 * 0, "1D3h"}, {40 * 86'400 + 7'200, "40D2h"}, {-5, "0s"}};
  for (const Case& c : cases) EXPECT_EQ(TimeCountManager::SecondsToTimeString(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeCountTest, ThreeSecondsTickTwoOneZeroThenComplete) {
  std::vector<std::string> ticks;
  int completed = 0;
  TimeCountManager::AddTimeCount(
      TimeCountName::Battle_Pass, 3, [&] { ++completed; },
      [&](int64_t left, std::string text) { ticks.push_back(std::to_string(left) + ":" + text); });
  TimeCountManager::Step();
  TimeCountManager::Step();
  EXPECT_EQ(completed, 0);
  TimeCountManager::Step();
  // The time is lowered before the tick is raised, so a counter of 3 reports 2, 1, 0 and never 3.
  // The third step raises both the 0 tick and the completion, after which the lookup gives null.
  EXPECT_EQ(ticks, (std::vector<std::string>{"2:2s", "1:1s", "0:0s"}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(TimeCountManager::GetTimeCountModule(TimeCountName::Battle_Pass), nullptr);
}

TEST_F(TimeCountTest, TheManagerStepsOncePerRealSecondEvenWithTimeStopped) {
  engine::GameObject::Create("Counters")->AddComponent<TimeCountManager>();  // first step runs at once
  std::vector<int64_t> ticks;
  // Added after the component, so the manager's immediate first step finds no counter to lower.
  // The 185 frames, at 60 a second, then bring three steps: 9, 8, 7.
  TimeCountManager::AddTimeCount(TimeCountName::Spring_Treasure, 10, {},
                                 [&](int64_t left, std::string) { ticks.push_back(left); });
  engine::Time::SetTimeScale(0);
  Frames(60 * 3 + 5);
  EXPECT_EQ(ticks, (std::vector<int64_t>{9, 8, 7}));
  EXPECT_EQ(TimeCountManager::GetTimeCountModule(TimeCountName::Spring_Treasure)->timeRemain, 7);
}

TEST_F(TimeCountTest, ZeroOrNegativeCountersAreDroppedSilently) {
  int calls = 0;
  TimeCountManager::AddTimeCount(TimeCountName::Battle_Pass, 0, [&] { ++calls; }, [&](int64_t, std::string) { ++calls; });
  TimeCountManager::AddTimeCount(TimeCountName::Spring_Treasure, -4, [&] { ++calls; });
  TimeCountManager::Step();
  EXPECT_EQ(calls, 0);
  // Checked after a step, so the rule holds whether such a counter is refused when added or
  // dropped by the step.
  EXPECT_TRUE(TimeCountManager::listTimeCount().empty());
}

TEST_F(TimeCountTest, LookupFindsTheFirstAndRemoveTakesEveryCounterOfTheName) {
  TimeCountManager::AddTimeCount(TimeCountName::Battle_Pass, 100);
  TimeCountManager::AddTimeCount(TimeCountName::Battle_Pass_Next_Season, 50);
  // A second counter of the same name is added beside the first, not merged or swapped in, so the
  // lookup still answers 100.
  TimeCountManager::AddTimeCount(TimeCountName::Battle_Pass, 200);
  EXPECT_EQ(TimeCountManager::GetTimeCountModule(TimeCountName::Battle_Pass)->timeRemain, 100);
  TimeCountManager::RemoveTimeCount(TimeCountName::Battle_Pass);
  ASSERT_EQ(TimeCountManager::listTimeCount().size(), 1u);
  EXPECT_EQ(TimeCountManager::listTimeCount()[0]->name, TimeCountName::Battle_Pass_Next_Season);
}

TEST_F(TimeCountTest, ScreensAddTheirOwnCallbacksByName) {
  TimeCountManager::AddTimeCount(TimeCountName::Battle_Pass, 2);
  std::string shown;
  bool done = false;
  // The pointer is used only before the steps, because a counter leaves the list when it
  // completes.
  game::TimeCountModule* m = TimeCountManager::GetTimeCountModule(TimeCountName::Battle_Pass);
  m->onTick.Subscribe([&](int64_t, std::string text) { shown = text; });
  m->onComplete.Subscribe([&] { done = true; });
  TimeCountManager::Step();
  EXPECT_EQ(shown, "1s");
  TimeCountManager::Step();
  EXPECT_EQ(shown, "0s");
  EXPECT_TRUE(done);
}

TEST_F(TimeCountTest, RemovingFromInsideATickDoesNotDisturbTheStep) {
  std::vector<std::string> seen;
  TimeCountManager::AddTimeCount(TimeCountName::Battle_Pass, 5, {}, [&](int64_t left, std::string) {
    seen.push_back("bp" + std::to_string(left));
    // The counter removes itself while the step is still going through the counters. The one after
    // it must still get its tick in that same step (st4), and the removed one must not tick again.
    TimeCountManager::RemoveTimeCount(TimeCountName::Battle_Pass);
  });
  TimeCountManager::AddTimeCount(TimeCountName::Spring_Treasure, 5, {},
                                 [&](int64_t left, std::string) { seen.push_back("st" + std::to_string(left)); });
  TimeCountManager::Step();
  TimeCountManager::Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"bp4", "st4", "st3"}));
}

}  // namespace
