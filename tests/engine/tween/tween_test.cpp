// Value tweens on the virtual clock: eases, end values, delay, callbacks, kill, and targets that die mid-tween.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector3;
using tweentest::FramesFor;

class Tweening : public tweentest::TweenTest {};

// A failure here is reported at the line inside this helper, not at the caller's line. The values
// in the message have to tell which check it was.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// ---- eases ------------------------------------------------------------------------------------------------------

struct EaseCase {
  // Used by PrintTo, so it ends up in the printed test parameter.
  const char* name;
  bool setEase;  // false: the tween keeps the ease it was made with
  // Ignored when setEase is false; the Default row fills it with Linear just to have a value.
  Ease ease;
  // A fraction of the way from start to end, not the tweened value. It may go above 1 where a
  // curve overshoots, as OutBack does at half time.
  float atQuarter;  // eased progress after 1/4 of the duration
  float atHalf;     // eased progress after 1/2 of the duration
};

// Expected values worked out by hand from the curves' formulas (back overshoot s = 1.70158).
const EaseCase kEases[] = {
    {"Linear", true, Ease::Linear, 0.25f, 0.5f},
    // -(cos(pi t) - 1) / 2
    {"InOutSine", true, Ease::InOutSine, 0.1464466f, 0.5f},
    // 1 + (s + 1) u^3 + s u^2 with u = t - 1: overshoots the end before settling
    {"OutBack", true, Ease::OutBack, 0.8174100f, 1.0876975f},
    // The default: 1 - (1 - t)^2
    {"Default", false, Ease::Linear, 0.4375f, 0.75f},
};

// CTest names parameterised cases after the printed parameter.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface is mixed in by hand because the base is the engine fixture and not gtest's
// own TestWithParam.
class EaseTable : public tweentest::TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTable, MidPointsAndEndValue) {
  const EaseCase& c = GetParam();
  float value = 0;
  int completed = 0;
  auto t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f);
  // Skipped for the Default row, so that the tween's own ease is what gets measured.
  if (c.setEase) t->SetEase(c.ease);
  t->OnComplete([&] { ++completed; });

  Frames(FramesFor(0.25));
  // The tween runs from 0 to 10 over 60 frames, so for Default the value after 15 frames is 10 *
  // 0.4375 = 4.375.
  EXPECT_NEAR(value, 10 * c.atQuarter, 1e-3f);
  Frames(FramesFor(0.25));
  EXPECT_NEAR(value, 10 * c.atHalf, 1e-3f);
  // Stops at frame 59. Even the flat end of the default curve is still short of the target there:
  // 10 * (1 - 1/3600) is about 9.997.
  Frames(FramesFor(0.5) - 1);
  EXPECT_EQ(completed, 0) << "one frame before the end";
  EXPECT_NE(value, 10.0f);
  Frames(1);
  EXPECT_EQ(value, 10.0f) << "the end value is exact";
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t->IsActive());
  // Frames after the end must neither move the value nor report completion again.
  Frames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(value, 10.0f);
}

// Makes one test for each row of the table, so another ease is covered by adding a row with its
// two mid values.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTable, ::testing::ValuesIn(kEases));

// A plain TEST, as evaluating a curve needs no engine.
TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number from Linear to OutBounce. An ease declared after OutBounce would not
  // be visited until this bound is moved.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(engine::Easing::Evaluate(static_cast<Ease>(e), 0), 0.0f);
    EXPECT_EQ(engine::Easing::Evaluate(static_cast<Ease>(e), 1), 1.0f);
    EXPECT_EQ(engine::Easing::Evaluate(static_cast<Ease>(e), 1.5f), 1.0f) << "past the end stays at the end";
  }
}

// ---- what can be tweened ----------------------------------------------------------------------------------------

TEST_F(Tweening, TransformColourAndCounterTweensLandOnTheirEndValues) {
  GameObject* parent = GameObject::Create("parent");
  // An offset parent makes local and world positions differ, so a mix-up of Move and LocalMove
  // shows.
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* mover = GameObject::Create("mover");
  GameObject* local = GameObject::Create("local", parent->transform());
  GameObject* spinner = GameObject::Create("spinner");
  // Starts just below a full turn, so the short way to 10 degrees crosses 0.
  spinner->transform()->SetEulerAngles({0, 0, 350});
  Color colour{0.2f, 0.4f, 0.6f, 1};
  int coins = 0;

  Tweens::Move(mover->transform(), {3, 4, 0}, 0.5f)->SetEase(Ease::Linear);
  Tweens::LocalMove(local->transform(), {1, 2, 0}, 0.5f)->SetEase(Ease::Linear);
  // Shares its transform with the Move above; the two write different properties and run side by
  // side.
  Tweens::Scale(mover->transform(), 2.0f, 0.5f)->SetEase(Ease::Linear);
  Tweens::Rotate(spinner->transform(), {0, 0, 10}, 0.5f)->SetEase(Ease::Linear);
  Tweens::Fade([&] { return colour; }, [&](Color c) { colour = c; }, 0.0f, 0.5f)->SetEase(Ease::Linear);
  Tweens::To<int>([&] { return coins; }, [&](int v) { coins = v; }, 100, 0.5f)->SetEase(Ease::Linear);

  Frames(FramesFor(0.25));
  ExpectNear(mover->transform()->position(), {1.5f, 2, 0});
  // The world position is the parent's x of 10 plus half of the local move, 0.5; y is half of 2.
  ExpectNear(local->transform()->position(), {10.5f, 1, 0});
  ExpectNear(mover->transform()->localScale(), {1.5f, 1.5f, 1.5f});
  EXPECT_NEAR(spinner->transform()->rotation().ZAngle(), 0.0f, 1e-2f) << "350 to 10 goes the short way, through 0";
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  // An int tween also passes through values in between and does not jump at the end.
  EXPECT_EQ(coins, 50);

  Frames(FramesFor(0.25));
  ExpectNear(mover->transform()->position(), {3, 4, 0}, 1e-6f);
  ExpectNear(local->transform()->localPosition(), {1, 2, 0}, 1e-6f);
  ExpectNear(mover->transform()->localScale(), {2, 2, 2}, 1e-6f);
  EXPECT_NEAR(spinner->transform()->rotation().ZAngle(), 10.0f, 1e-3f);
  EXPECT_EQ(colour, (Color{0.2f, 0.4f, 0.6f, 0})) << "a fade changes alpha only";
  EXPECT_EQ(coins, 100);
  // Finished tweens leave the active list on their own, though no handle was kept to any of them.
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, RelativeTweenAddsToTheStartValue) {
  float value = 5;
  // The 3 is taken as a distance, so the tween runs from 5 to 5 + 3 = 8.
  Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 3.0f, 0.5f)->SetRelative();
  Frames(FramesFor(0.5));
  EXPECT_EQ(value, 8.0f);
}

// ---- delay and callbacks ----------------------------------------------------------------------------------------

TEST_F(Tweening, DelayHoldsTheStartAndReadsTheStartValueWhenItEnds) {
  float value = 0;
  int started = 0;
  auto t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f);
  t->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });

  // 29 of the delay's 30 frames, so the tween is still waiting and OnStart has not run.
  Frames(FramesFor(0.5) - 1);
  EXPECT_FALSE(t->started());
  EXPECT_EQ(started, 0);
  value = 2;  // changed during the delay: the tween starts from here
  Frames(1);
  EXPECT_TRUE(t->started());
  EXPECT_EQ(started, 1);
  Frames(FramesFor(0.25));
  // Halfway from 2 to 10 is 6. A start value read before the delay would give 5.
  EXPECT_NEAR(value, 6.0f, 1e-3f);
  // Delay and duration add up: the tween ends at 1.0 s, not at 0.5 s.
  Frames(FramesFor(0.25));
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(started, 1);
}

TEST_F(Tweening, CallbacksRunInOrderAndOnceEach) {
  float value = 0;
  std::vector<std::string> seen;
  int updates = 0;
  // A value the tween never takes, so a completion callback that did not run cannot pass the check
  // below.
  float valueAtComplete = -1;
  auto t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
  t->OnStart([&] { seen.push_back("start"); })
      .OnUpdate([&] { ++updates; })
      .OnStepComplete([&] { seen.push_back("step"); })
      .OnComplete([&] {
        seen.push_back("complete");
        valueAtComplete = value;
      })
      .OnKill([&] { seen.push_back("kill"); });
  // The tween lasts 6 frames; the 5 extra ones would reveal a callback that runs again.
  Frames(FramesFor(0.1) + 5);
  // A tween with a single loop still reports one step, before completion. OnKill comes last and
  // runs for a natural end too, not just for a call to Kill.
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "step", "complete", "kill"}));
  EXPECT_EQ(valueAtComplete, 1.0f) << "the end value is shown before the completion callback";
  // One update for each of the 6 frames, the last one included.
  EXPECT_EQ(updates, FramesFor(0.1));
}

TEST_F(Tweening, LoopsRestartAndYoyo) {
  float a = 0, b = 0;
  int stepsA = 0;
  Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f)
      ->SetEase(Ease::Linear)
      .SetLoops(2)
      .OnStepComplete([&] { ++stepsA; });
  Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f)
      ->SetEase(Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo);
  // Halfway through the second loop both values read 0.5, one rising and one falling. What tells
  // the two loop types apart is the end: 1 for a, 0 for b.
  Frames(FramesFor(0.75));
  EXPECT_NEAR(a, 0.5f, 1e-3f) << "second loop starts again from 0";
  EXPECT_NEAR(b, 0.5f, 1e-3f) << "second loop plays back from 1";
  EXPECT_EQ(stepsA, 1);
  Frames(FramesFor(0.25));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f) << "an even number of yoyo loops ends at the start";
  // The final loop counts as a step as well.
  EXPECT_EQ(stepsA, 2);
}

TEST_F(Tweening, UnscaledTweenPlaysWhileTheGameIsPaused) {
  float scaled = 0, unscaled = 0;
  Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
  // SetUpdate(true) puts this tween on unscaled time; the first one stays on game time.
  Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)->SetUpdate(true);
  // Frames still run at a time scale of 0, but game time stands still, so the scaled tween never
  // gets past 0.
  engine::Time::SetTimeScale(0);
  Frames(FramesFor(0.5));
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
}

// ---- kill -------------------------------------------------------------------------------------------------------

TEST_F(Tweening, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
  float stopped = 0, finished = 0;
  int stoppedCompleted = 0, finishedCompleted = 0, stoppedKilled = 0;
  auto a = Tweens::To<float>([&] { return stopped; }, [&](float v) { stopped = v; }, 10.0f, 1.0f);
  a->SetEase(Ease::Linear).OnComplete([&] { ++stoppedCompleted; }).OnKill([&] { ++stoppedKilled; });
  auto b = Tweens::To<float>([&] { return finished; }, [&](float v) { finished = v; }, 10.0f, 1.0f);
  b->SetEase(Ease::Linear).OnComplete([&] { ++finishedCompleted; });
  Frames(FramesFor(0.5));

  // A plain Kill runs OnKill but not OnComplete and leaves the value where it is, at 5. Passing
  // true first shows the end value and runs OnComplete.
  a->Kill();
  b->Kill(true);
  EXPECT_NEAR(stopped, 5.0f, 1e-3f);
  EXPECT_EQ(finished, 10.0f);
  EXPECT_EQ(stoppedCompleted, 0);
  EXPECT_EQ(stoppedKilled, 1);
  EXPECT_EQ(finishedCompleted, 1);
  EXPECT_FALSE(a->IsActive());
  // Both tweens had half a second left, so a full second would show any further movement or
  // callback.
  Frames(FramesFor(1));
  EXPECT_NEAR(stopped, 5.0f, 1e-3f) << "a killed tween never moves again";
  EXPECT_EQ(finishedCompleted, 1);
  EXPECT_EQ(stoppedKilled, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, KillByTargetAndById) {
  GameObject* g = GameObject::Create("g");
  GameObject* other = GameObject::Create("other");
  float f = 0;
  Tweens::Move(g->transform(), {5, 0, 0}, 1.0f);
  Tweens::Scale(g->transform(), 3.0f, 1.0f);
  Tweens::Move(other->transform(), {5, 0, 0}, 1.0f);
  Tweens::To<float>([&] { return f; }, [&](float v) { f = v; }, 1.0f, 1.0f)->SetId("pulse");
  // Puts g slightly off its start, so the later position check compares against a tween that had
  // begun to move.
  Frames(1);
  EXPECT_TRUE(Tweens::IsTweening(g->lifeToken()));
  // Returns how many tweens were killed: the Move and the Scale on g. The one on other and the one
  // with the id are not touched.
  EXPECT_EQ(Tweens::Kill(g->transform()), 2);
  EXPECT_FALSE(Tweens::IsTweening(g->lifeToken()));
  // The true completes it, so f jumps to 1 after a single frame of play.
  EXPECT_EQ(Tweens::KillById("pulse", true), 1);
  EXPECT_EQ(f, 1.0f);
  Vector3 where = g->transform()->position();
  Frames(FramesFor(1));
  EXPECT_EQ(g->transform()->position(), where);
  EXPECT_EQ(other->transform()->position(), (Vector3{5, 0, 0})) << "other targets keep playing";
}

TEST_F(Tweening, DestroyedTargetKillsItsTweensSilently) {
  GameObject* g = GameObject::Create("g");
  int completed = 0, killed = 0;
  auto t = Tweens::Move(g->transform(), {5, 0, 0}, 1.0f);
  t->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Frames(FramesFor(0.25));
  GameObject::Destroy(g);  // freed at the end of this frame; the tween must not write to it afterwards
  Frames(1);
  // The object is gone by now, while the tween has not yet run the update in which it would find
  // out.
  EXPECT_TRUE(t->TargetGone());
  // Killing it by hand before the tween update notices stays silent: the target is already gone.
  t->Kill(true);
  // Kill(true) would normally write the end value and run both callbacks. With the target gone it
  // does neither, and just ends the tween.
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 0);

  // The same case without a call to Kill: here the tween's own update finds the target gone. The
  // counters are shared with the first part and must still be 0.
  GameObject* h = GameObject::Create("h");
  auto u = Tweens::Move(h->transform(), {5, 0, 0}, 1.0f);
  u->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Frames(FramesFor(0.25));
  GameObject::Destroy(h);
  Frames(FramesFor(1));
  EXPECT_FALSE(u->IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 0) << "no callbacks run for a dead target";
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A target that can be destroyed on its own while its GameObject lives on.
class Counter : public engine::Component {
 public:
  float value = 0;
};

TEST_F(Tweening, ComponentTargetKillsTheTweenWhenTheComponentGoes) {
  GameObject* g = GameObject::Create("g");
  Counter* c = g->AddComponent<Counter>();
  int completed = 0;
  // The lambdas hold a raw pointer, which says nothing about whether the component still exists.
  // The life token given to SetTarget is what ends the tween before they are called on a dead
  // component.
  auto t = Tweens::To<float>([c] { return c->value; }, [c](float v) { c->value = v; }, 1.0f, 0.5f);
  t->SetTarget(c->lifeToken()).OnComplete([&] { ++completed; });
  Frames(2);
  // Destroy with a delay still pending on a second tween: it must never start.
  auto late = Tweens::To<float>([c] { return c->value; }, [c](float v) { c->value = v; }, 9.0f, 0.5f);
  // The delay is 12 frames, so it is still running when the component is destroyed right after
  // this.
  late->SetTarget(c->lifeToken()).SetDelay(0.2f);
  GameObject::Destroy(c);
  Frames(FramesFor(1));
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(late->IsActive());
  EXPECT_FALSE(late->started());
  EXPECT_EQ(completed, 0);
  // Reached through g, which is still alive: just the component was destroyed.
  EXPECT_EQ(g->GetComponent<Counter>(), nullptr);
}

TEST_F(Tweening, TweenMadeInACallbackMovesFromTheNextFrame) {
  float a = 0, b = 0;
  // Declared outside the callback so that the test can look at the new tween after the callback
  // has returned.
  std::shared_ptr<engine::PropertyTween<float>> second;
  Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f)->OnComplete([&] {
    second = Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.1f);
    second->SetEase(Ease::Linear);
  });
  // The first tween ends on the 6th and last of these frames, so the second is made during that
  // frame's update. It must not move within the same update.
  Frames(FramesFor(0.1));
  // An assert, since the lines below dereference the pointer.
  ASSERT_TRUE(second);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(second->started());
  // 3 of the second tween's 6 frames, hence 0.5. Had it moved in the frame that made it, it would
  // be a frame ahead.
  Frames(FramesFor(0.05));
  EXPECT_NEAR(b, 0.5f, 1e-3f);
}

TEST_F(Tweening, EndlessLoopKilledWithCompleteEndsItsCurrentLoop) {
  float v = 0;
  int completed = 0, steps = 0;
  auto t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f);
  // A loop count of -1 repeats without end, so completion never comes by itself.
  t->SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completed; });
  // Two and a half loops of 0.5 s, so two steps are done and the value is halfway through the
  // third.
  Frames(FramesFor(1.25));
  EXPECT_EQ(steps, 2);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  EXPECT_EQ(completed, 0);
  // With no last loop to jump to, the current one is finished: the value goes to its end, the
  // third step is counted and completion runs once.
  t->Kill(true);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completed, 1);
}

TEST_F(Tweening, ATweenMayKillItselfFromItsOwnCallback) {
  float v = 0;
  int updates = 0, completed = 0;
  // Declared before it is assigned, so that the callback can capture it by reference. A captured
  // copy would make the tween keep itself alive through its own callback.
  std::shared_ptr<engine::PropertyTween<float>> t;
  t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  t->OnUpdate([&] {
     // Kill(true) shows the end value and so runs this callback again from inside itself. The
     // counter is then 4, the test for 3 fails, and the call does not repeat.
     if (++updates == 3) t->Kill(true);
   }).OnComplete([&] { ++completed; });
  Frames(FramesFor(1));
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(updates, 4) << "the jump to the end is one more update, then nothing";
}

}  // namespace
