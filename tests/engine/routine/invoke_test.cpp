// Invoke and InvokeRepeating on the virtual clock (60 frames a second): which frame each call lands in.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/routine/routine_fixture.h"

namespace {

using engine::GameObject;
using engine::Routines;
using routinetest::Host;
using Frames_ = std::vector<int>;

// Adds a live component to own the invokes, created anew for each test.
class Invokes : public routinetest::RoutineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    RoutineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
};

struct InvokeCase {
  const char* name;
  float delay;
  float rate;  // <= 0: a single Invoke
  // Whether one call is made inside InvokeRepeating itself, before a frame has run.
  bool callsAtOnce;
  Frames_ frames;  // frames (from 1) of the calls made by the loop in the first 100 frames
};

// Delays turn into frames at 60 a second: 0.25 s is frame 15, and a rate of 0.5 s adds 30 each
// time, giving 45 and 75; the next, 105, lies past the 100 frames run.
const InvokeCase kInvokes[] = {
    {"InvokeHalfSecond", 0.5f, 0, false, {30}},
    {"InvokeZeroDelayNextFrame", 0.0f, 0, false, {1}},
    {"InvokeOneFrame", 1.0f / 60.0f, 0, false, {1}},
    {"RepeatingZeroDelayCallsAtOnce", 0.0f, 0.5f, true, {30, 60, 90}},
    {"RepeatingWithDelay", 0.25f, 0.5f, false, {15, 45, 75}},
    {"RepeatingEveryFrame", 0.0f, 1.0f / 60.0f, true, {}},  // checked by count below
};

// CTest names parameterised cases after the printed parameter.
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }

class InvokeTable : public Invokes, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeTable, CallsLandInTheirFrames) {
  const InvokeCase& c = GetParam();
  Frames_ seen;
  int atOnce = 0;
  bool inFrame = false;
  // Calls made before the loop starts are only counted, since they belong to no frame; later ones
  // are recorded with their frame number.
  auto note = [&] {
    if (!inFrame) {
      ++atOnce;
      return;
    }
    seen.push_back(CurrentFrame());
  };
  if (c.rate > 0) {
    Routines::InvokeRepeating(host, c.delay, c.rate, note);
  } else {
    Routines::Invoke(host, c.delay, note);
  }
  EXPECT_EQ(atOnce, c.callsAtOnce ? 1 : 0);
  inFrame = true;
  Frames(100);
  // An empty list stands for a call in each of the 100 frames, not counting the one made at once.
  if (c.frames.empty()) {
    EXPECT_EQ(seen.size(), 100u);
  } else {
    EXPECT_EQ(seen, c.frames);
  }
}

INSTANTIATE_TEST_SUITE_P(Timing, InvokeTable, ::testing::ValuesIn(kInvokes));

TEST_F(Invokes, InvokeAskedForDuringAFrameCountsFromThatFrame) {
  Frames_ seen;
  Frames(10);
  struct Asker : engine::Component {
    Frames_* seen;
    bool asked = false;
    void Update() override {
      if (asked) return;
      asked = true;
      // The lambda copies the pointer to the list, so it does not reach back into the component
      // when it fires.
      Routines::Invoke(this, 0.5f, [s = seen] { s->push_back(static_cast<int>(engine::Time::frameCount()) + 1); });
    }
  };
  auto* a = GameObject::Create("a")->AddComponent<Asker>();
  a->seen = &seen;
  Frames(60);
  EXPECT_EQ(seen, (Frames_{11 + 30})) << "asked in frame 11: half a second later is frame 41";
}

TEST_F(Invokes, CancelByHandleAndByName) {
  int a = 0, b = 0, c = 0;
  // 0.1 s is 6 frames, so a and b are due in frames 6, 12 and so on, and c in frame 30.
  auto ha = Routines::InvokeRepeating(host, 0.1f, 0.1f, [&] { ++a; }, "a");
  Routines::InvokeRepeating(host, 0.1f, 0.1f, [&] { ++b; }, "b");
  Routines::Invoke(host, 0.5f, [&] { ++c; }, "c");
  Frames(6);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(Routines::IsInvoking(host, "a"));
  Routines::CancelInvoke(ha);
  EXPECT_FALSE(Routines::IsInvoking(host, "a"));
  // Without a name the question covers all of the owner's invokes, and b and c are still waiting.
  EXPECT_TRUE(Routines::IsInvoking(host));
  Frames(6);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  Routines::CancelInvoke(host);  // every invoke of the owner
  EXPECT_FALSE(Routines::IsInvoking(host));
  // Runs well past frame 30, where c would have fired.
  Frames(60);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 0);
}

TEST_F(Invokes, ARepeatingCallMayCancelItself) {
  int calls = 0;
  // With no delay the first call comes at once, the next in frames 6 and 12. The third cancels by
  // name while its own invoke is being run, and the remaining frames show that none follows.
  Routines::InvokeRepeating(host, 0, 0.1f, [&] {
    if (++calls == 3) Routines::CancelInvoke(host, "tick");
  }, "tick");
  Frames(120);
  EXPECT_EQ(calls, 3);
}

TEST_F(Invokes, InvokesStopWithTheirOwner) {
  int calls = 0;
  Routines::InvokeRepeating(host, 0.1f, 0.1f, [&] { ++calls; });
  Routines::Invoke(host, 0.5f, [&] { ++calls; });
  Frames(6);
  EXPECT_EQ(calls, 1);
  // The repeating call has fired once, in frame 6, and the single one is not due until frame 30,
  // so both are still waiting when the owner goes.
  GameObject::Destroy(host->gameObject());
  Frames(60);
  EXPECT_EQ(calls, 1);
  // A null owner is accepted and has no invokes.
  EXPECT_FALSE(Routines::IsInvoking(nullptr));
}

TEST_F(Invokes, ScaledTimeDrivesInvokes) {
  int calls = 0;
  Routines::Invoke(host, 0.5f, [&] { ++calls; });
  // The scale changes after the invoke was made and still affects it, so the delay is measured in
  // scaled time as it passes.
  engine::Time::SetTimeScale(0.5f);
  Frames(59);
  EXPECT_EQ(calls, 0) << "at half speed half a second of game time takes 60 frames";
  Frames(1);
  EXPECT_EQ(calls, 1);
  engine::Time::SetTimeScale(0);
  Routines::Invoke(host, 0.1f, [&] { ++calls; });
  Frames(120);
  EXPECT_EQ(calls, 1) << "a paused game fires nothing";
}

TEST_F(Invokes, ACallbackMayStartAnotherInvokeThatWaitsItsTurn) {
  Frames_ seen;
  // The outer call lands in frame 6. The inner one has no delay, yet it must wait for frame 7.
  Routines::Invoke(host, 0.1f, [&] {
    seen.push_back(CurrentFrame());
    Routines::Invoke(host, 0, [&] { seen.push_back(CurrentFrame()); });
  });
  Frames(10);
  EXPECT_EQ(seen, (Frames_{6, 7})) << "one added during the walk fires in the next frame";
}

}  // namespace
