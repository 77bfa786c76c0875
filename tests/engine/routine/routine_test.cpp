// Routines (C++20 coroutines) on the virtual clock: waits, nesting, and stopping with their component.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/routine.h"
#include "tests/engine/routine/routine_fixture.h"

namespace {

// "text" + number, built by appending: GCC 12 at -O2 wrongly reports -Wrestrict for "text" + std::to_string(n).
inline std::string Numbered(std::string_view text, long long n) {
  std::string s(text);
  s += std::to_string(n);
  return s;
}

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Routines;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using engine::WaitWhile;
using routinetest::Host;
using Strings = std::vector<std::string>;

// Supplies a live owner for the routines and the list into which they write their progress.
class RoutineRuns : public routinetest::RoutineTest {
 protected:
  Host* host = nullptr;
  Strings seen;
  void SetUp() override {
    RoutineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
};

// Passes through each kind of wait in turn and stamps the frame in which it resumed, counted from
// 1. The parameters are pointers into the test, so what they point to must outlive the routine.
Routine Waits(Strings* seen, bool* flag) {
  seen->push_back("begin");  // runs at once, inside Start
  co_await WaitForSeconds{0.5f};
  seen->push_back(Numbered("seconds@", engine::Time::frameCount() + 1));
  co_await NextFrame{};
  seen->push_back(Numbered("next@", engine::Time::frameCount() + 1));
  // Awaiters that hold a predicate are named: GCC 12 may destroy a temporary one twice.
  WaitUntil raised{[flag] { return *flag; }};
  co_await raised;
  seen->push_back(Numbered("until@", engine::Time::frameCount() + 1));
  WaitWhile lowered{[flag] { return *flag; }};
  co_await lowered;
  seen->push_back(Numbered("while@", engine::Time::frameCount() + 1));
}

// The frames add up as 29 + 1 + 1 + 9 = 40 before the flag is raised, so the first wait on it ends
// in frame 41. Five more frames reach 46, the flag is lowered, and the second wait ends in frame
// 47.
TEST_F(RoutineRuns, EachWaitResumesInItsFrame) {
  bool flag = false;
  auto h = Routines::Start(host, Waits(&seen, &flag));
  EXPECT_EQ(seen, (Strings{"begin"})) << "runs at once up to its first wait";
  EXPECT_TRUE(Routines::IsRunning(h));
  Frames(29);
  EXPECT_EQ(seen.size(), 1u);
  Frames(1);  // frame 30: half a second
  EXPECT_EQ(seen.back(), "seconds@30");
  Frames(1);
  EXPECT_EQ(seen.back(), "next@31");
  Frames(9);
  EXPECT_EQ(seen.size(), 3u) << "the predicate is still false";
  flag = true;
  Frames(1);
  EXPECT_EQ(seen.back(), "until@41");
  Frames(5);
  flag = false;
  Frames(1);
  EXPECT_EQ(seen.back(), "while@47");
  EXPECT_FALSE(Routines::IsRunning(h)) << "finished";
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

Routine Child(Strings* seen, int id) {
  seen->push_back(Numbered("child", id) + " begins");
  co_await WaitForSeconds{0.1f};
  seen->push_back(Numbered("child", id) + Numbered(" ends@", engine::Time::frameCount() + 1));
}

// Runs two children one after the other. Each takes 0.1 s, which is 6 frames. The parent goes on
// in the same frame in which a child ends, so the second child counts from frame 6 and ends in
// frame 12, without a frame lost between them.
Routine Parent(Strings* seen) {
  Routine first = Child(seen, 1);
  co_await first;
  seen->push_back(Numbered("between@", engine::Time::frameCount() + 1));
  Routine second = Child(seen, 2);
  co_await second;
  seen->push_back(Numbered("parent ends@", engine::Time::frameCount() + 1));
}

TEST_F(RoutineRuns, AwaitingARoutineContinuesWhenItFinishes) {
  Routines::Start(host, Parent(&seen));
  Frames(20);
  EXPECT_EQ(seen, (Strings{"child1 begins", "child1 ends@6", "between@6", "child2 begins", "child2 ends@12",
                           "parent ends@12"}));
}

// Records when its frame is destroyed: a stopped routine must release what it holds.
struct Guard {
  explicit Guard(int* d) : destroyed(d) {}
  // Counts destructions instead of setting a flag, so a frame destroyed twice would show as well.
  ~Guard() { ++*destroyed; }
  int* destroyed;
};

// Never returns by itself. The guard is a local kept in the coroutine's frame, so its destructor
// runs only when that frame is destroyed from outside.
Routine Forever(int* ticks, int* destroyed) {
  Guard g(destroyed);
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

TEST_F(RoutineRuns, RoutineStopsWhenItsComponentIsDestroyedAndFreesItsFrame) {
  int ticks = 0, destroyed = 0;
  Routines::Start(host, Forever(&ticks, &destroyed));
  Frames(5);
  // One tick comes from Start, which runs the body up to its first wait, and five from the frames.
  EXPECT_EQ(ticks, 6);
  GameObject::Destroy(host);
  Frames(1);  // still alive during this frame's update
  // The count is read after the frame in which the component goes, so the test holds whether or
  // not the routine ticked once more in it.
  int atDestroy = ticks;
  Frames(10);
  EXPECT_EQ(ticks, atDestroy);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

// Covers two ways to end a routine: A loses its active object and B is stopped through its handle.
// Each has its own counters, so one cannot hide a failure of the other.
TEST_F(RoutineRuns, RoutineStopsWhenItsObjectIsDeactivatedAndStopByHandle) {
  int ticksA = 0, destroyedA = 0, ticksB = 0, destroyedB = 0;
  Routines::Start(host, Forever(&ticksA, &destroyedA));
  Host* other = GameObject::Create("other")->AddComponent<Host>();
  auto hb = Routines::Start(other, Forever(&ticksB, &destroyedB));
  Frames(2);
  host->gameObject()->SetActive(false);
  Routines::Stop(hb);
  // No frame has run since Stop, so the coroutine's frame was released inside that call.
  EXPECT_EQ(destroyedB, 1) << "stopped at once";
  int a = ticksA, b = ticksB;
  Frames(5);
  EXPECT_EQ(ticksA, a);
  EXPECT_EQ(ticksB, b);
  EXPECT_EQ(destroyedA, 1);
  host->gameObject()->SetActive(true);
  Frames(5);
  EXPECT_EQ(ticksA, a) << "a stopped routine does not come back with its object";
  // A routine may also be started without an owner and then gets a valid handle, one that is not
  // 0. Clear ends it, which raises B's count of destroyed guards from 1 to 2.
  EXPECT_NE(Routines::Start(nullptr, Forever(&ticksB, &destroyedB)), 0u);
  Routines::Clear();
  EXPECT_EQ(destroyedB, 2);
}

TEST_F(RoutineRuns, CannotStartOnAnInactiveObject) {
  host->gameObject()->SetActive(false);
  int ticks = 0, destroyed = 0;
  enginetest::LogCapture log;
  // A handle of 0 means that the routine was not started. The refusal logs one warning, and the
  // body is not entered at all.
  EXPECT_EQ(Routines::Start(host, Forever(&ticks, &destroyed)), 0u);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(destroyed, 0) << "never ran, so the guard was never made";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

Routine StopsItself(Host* owner, int* ticks) {
  for (;;) {
    // The third tick comes in frame 2, after one in Start and one in frame 1. A coroutine can only
    // be destroyed while it is suspended, so after StopAll the body still runs on to the wait
    // below and is not resumed from there.
    if (++*ticks == 3) Routines::StopAll(owner);
    co_await NextFrame{};
  }
}

TEST_F(RoutineRuns, ARoutineMayStopItselfFromInsideItsBody) {
  int ticks = 0;
  Routines::Start(host, StopsItself(host, &ticks));
  Frames(10);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

Routine Paused(Strings* seen) {
  co_await WaitForSeconds{0.5f};
  seen->push_back(Numbered("scaled@", engine::Time::frameCount() + 1));
}
Routine Realtime(Strings* seen) {
  co_await WaitForSecondsRealtime{0.5f};
  seen->push_back(Numbered("realtime@", engine::Time::frameCount() + 1));
}

// Both waits ask for half a second. With the scale at 0 only the real-time one advances and ends
// in frame 30. The scaled one has gained nothing after 60 frames, needs 30 more at normal speed,
// and ends in frame 90.
TEST_F(RoutineRuns, RealtimeWaitsIgnoreTheTimeScale) {
  engine::Time::SetTimeScale(0);
  Routines::Start(host, Paused(&seen));
  Routines::Start(host, Realtime(&seen));
  Frames(60);
  EXPECT_EQ(seen, (Strings{"realtime@30"}));
  engine::Time::SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(seen, (Strings{"realtime@30", "scaled@90"}));
}

// Starts a routine from its own Update, in the middle of a frame, and does so once.
struct Starter : engine::Component {
  Strings* seen = nullptr;
  bool started = false;
  static Routine Body(Strings* seen) {
    seen->push_back(Numbered("body@", engine::Time::frameCount() + 1));
    co_await NextFrame{};
    seen->push_back(Numbered("resumed@", engine::Time::frameCount() + 1));
  }
  void Update() override {
    if (started) return;
    started = true;
    Routines::Start(this, Body(seen));
  }
};

// The body begins inside Start during frame 1. Its NextFrame must hold until frame 2, even though
// the routine was added while frame 1 was still running.
TEST_F(RoutineRuns, NextFrameFromAFrameUpdateWaitsForTheFollowingFrame) {
  auto* s = GameObject::Create("s")->AddComponent<Starter>();
  s->seen = &seen;
  Frames(3);
  EXPECT_EQ(seen, (Strings{"body@1", "resumed@2"})) << "never resumed twice in the frame it started";
}

}  // namespace
