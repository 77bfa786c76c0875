// The frame loop: virtual clock, fixed steps, phase order, hooks, and the main-thread queue.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/engine/core/engine_test.h"

namespace {

using engine::FramePhase;
using engine::GameObject;
using engine::Loop;
using engine::MainThreadQueue;
using engine::Time;
using Strings = std::vector<std::string>;

class LoopTest : public enginetest::EngineTest {};

TEST_F(LoopTest, VirtualClockAdvancesExactlyOneSixtiethPerFrame) {
  Loop::RunFrame();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
  EXPECT_DOUBLE_EQ(Time::time(), Time::kVirtualFrame);
  EXPECT_EQ(Time::frameCount(), 1);
  Frames(59);
  EXPECT_EQ(Time::frameCount(), 60);
  // Sixty frames of 1/60 s make one second, compared with a tolerance because the sum of sixty
  // rounded steps need not be exactly 1.
  EXPECT_NEAR(Time::time(), 1.0, 1e-6);

  Time::SetTimeScale(0.5f);
  Loop::RunFrame();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
  Time::SetTimeScale(0);
  double before = Time::time();
  // Half a second is 30 more virtual frames. They run as usual, but with a scale of 0 each adds
  // nothing to the scaled time.
  Loop::Advance(0.5);
  EXPECT_DOUBLE_EQ(Time::time(), before) << "scaled time stands still";
  // Unscaled time ignores both scale changes: 61 frames of 1/60 s were run one by one, plus the
  // 0.5 s just advanced.
  EXPECT_NEAR(Time::unscaledTime(), 61.0 / 60.0 + 0.5, 1e-5);
}

class Stepper : public engine::Component {
 public:
  void FixedUpdate() override {
    ++steps;
    // Read inside the step, where deltaTime gives the fixed step length and not the length of the
    // surrounding frame.
    stepDelta = Time::deltaTime();
  }
  int steps = 0;
  float stepDelta = 0;
};

TEST_F(LoopTest, FixedStepsRunFiftyTimesASecond) {
  Stepper* s = GameObject::Create("s")->AddComponent<Stepper>();
  int hookSteps = 0;
  auto id = Loop::AddHook(FramePhase::FixedStep, 0, [&] { ++hookSteps; });
  Loop::Advance(1.0);
  // The hook captures a local by reference, so it has to be removed before the test returns.
  Loop::RemoveHook(id);
  EXPECT_EQ(Time::frameCount(), 60);
  // One second split into steps of 0.02 s gives 50 steps over 60 frames, so some frames run no
  // step at all.
  EXPECT_EQ(s->steps, 50);
  EXPECT_EQ(hookSteps, 50);
  EXPECT_FLOAT_EQ(s->stepDelta, Time::fixedDeltaTime);
}

class PhaseProbe : public engine::Component {
 public:
  explicit PhaseProbe(Strings* out) : m_out(out) {}
  void Start() override { m_out->push_back("Start"); }
  void Update() override { m_out->push_back("Update"); }
  void LateUpdate() override { m_out->push_back("LateUpdate"); }
  void OnDestroy() override { m_out->push_back("Destroyed"); }

 private:
  // Borrowed: the list must outlive the component, which still writes to it from OnDestroy.
  Strings* m_out;
};

TEST_F(LoopTest, PhasesRunInTheirOrder) {
  Strings seen;
  std::vector<Loop::HookId> ids;
  ids.push_back(Loop::AddHook(FramePhase::BeginFrame, 0, [&] { seen.push_back("BeginFrame"); }));
  ids.push_back(Loop::AddHook(FramePhase::FixedStep, 0, [&] { seen.push_back("FixedStep"); }));
  ids.push_back(Loop::AddHook(FramePhase::Update, 100, [&] { seen.push_back("UpdateHook"); }));
  ids.push_back(Loop::AddHook(FramePhase::LateUpdate, 0, [&] { seen.push_back("LateHook"); }));
  ids.push_back(Loop::AddHook(FramePhase::Render, 0, [&] { seen.push_back("Render"); }));
  ids.push_back(Loop::AddHook(FramePhase::EndFrame, 0, [&] { seen.push_back("EndFrame"); }));
  GameObject* g = GameObject::Create("g");
  g->AddComponent<PhaseProbe>(&seen);
  Loop::RunFrame();  // 1/60 s: no fixed step yet
  seen.clear();
  // Posted from outside a frame, so it waits for the next one, where it runs after the fixed step
  // and before the Update hooks.
  MainThreadQueue::Post([&] { seen.push_back("Queued"); });
  GameObject::Destroy(g);
  g->AddComponent<PhaseProbe>(&seen);  // added to a doomed object: never starts
  Loop::RunFrame();  // crosses 0.02 s: one fixed step
  for (auto id : ids) Loop::RemoveHook(id);
  // "Destroyed" appears twice because the object carries two probes by then, and both go between
  // Render and EndFrame. There is no Start, Update or LateUpdate entry, as the object was already
  // doomed when the frame began.
  EXPECT_EQ(seen, (Strings{"BeginFrame", "FixedStep", "Queued", "UpdateHook", "LateHook", "Render", "Destroyed",
                           "Destroyed", "EndFrame"}));
}

TEST_F(LoopTest, HooksRunByOrderAndMayChangeTheListWhileRunning) {
  Strings seen;
  // Both ids are declared ahead of the lambda that captures them by reference. Zero in the second
  // one means that the extra hook has not been added yet.
  Loop::HookId late = 0;
  Loop::HookId added = 0;
  auto a = Loop::AddHook(FramePhase::Update, 5, [&] { seen.push_back("a5"); });
  auto b = Loop::AddHook(FramePhase::Update, -1, [&] {
    seen.push_back("b-1");
    // This runs in every frame, so in the second one it removes a hook that is already gone, which
    // has to be harmless.
    Loop::RemoveHook(late);  // removed before its turn: not called
    // Order 0 lies between -1 and 5, so the walk has not passed this place yet when the hook is
    // added. It must still wait, and in the next frame it runs between the other two.
    if (!added) added = Loop::AddHook(FramePhase::Update, 0, [&] { seen.push_back("new"); });
  });
  late = Loop::AddHook(FramePhase::Update, 5, [&] { seen.push_back("late5"); });
  Loop::RunFrame();
  EXPECT_EQ(seen, (Strings{"b-1", "a5"})) << "a hook added while its phase runs waits for the next frame";
  seen.clear();
  Loop::RunFrame();
  EXPECT_EQ(seen, (Strings{"b-1", "new", "a5"}));
  for (auto id : {a, b, added}) Loop::RemoveHook(id);
}

TEST_F(LoopTest, WallClockFramesMeasureRealTime) {
  engine::Time::SetClockMode(engine::ClockMode::Wall);
  // The target rate is shared by the whole process, so it is saved here and put back after the
  // three frames.
  int fps = Loop::targetFrameRate();
  Loop::SetTargetFrameRate(0);
  Frames(3);
  Loop::SetTargetFrameRate(fps);
  // Real frame times differ from run to run, so only a range can be checked.
  EXPECT_GE(Time::deltaTime(), 0.0f);
  EXPECT_LE(Time::deltaTime(), 0.1f);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(LoopTest, QueuedActionsFromAnotherThreadRunOnTheMainThread) {
  std::thread::id ranOn;
  std::thread worker([&] { MainThreadQueue::Post([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes the pending count certain: the post has been made, and nothing has run it
  // yet.
  worker.join();
  EXPECT_EQ(MainThreadQueue::PendingCount(), 1u);
  Loop::RunFrame();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);

  // Many posters at once: every action arrives exactly once.
  std::atomic<int> posted{0};
  // A plain int is enough, because the actions that increase it all run on the main thread. The
  // counter above is atomic because four threads increase it at once.
  int ran = 0;
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        MainThreadQueue::Post([&] { ++ran; });
        ++posted;
      }
    });
  for (auto& t : posters) t.join();
  Loop::RunFrame();
  // Four threads with 500 posts each.
  EXPECT_EQ(ran, 2000);
  EXPECT_EQ(posted.load(), 2000);
}

TEST_F(LoopTest, AnActionQueuedByAnActionRunsInTheSamePass) {
  Strings seen;
  MainThreadQueue::Post([&] {
    seen.push_back("first");
    MainThreadQueue::Post([&] { seen.push_back("queued by first"); });
  });
  MainThreadQueue::Post([&] { seen.push_back("second"); });
  // The first action posts while the queue is running. Its follow-up lands behind "second", so it
  // runs last but still within this one call.
  MainThreadQueue::RunPending();
  EXPECT_EQ(seen, (Strings{"first", "second", "queued by first"}));
  EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(LoopTest, EmptyQueuedActionsAreSkipped) {
  Strings seen;
  // The empty action is posted first, so the entry after it proves that the pass goes on beyond
  // it.
  MainThreadQueue::Post(nullptr);
  MainThreadQueue::Post([&] { seen.push_back("after the empty one"); });
  Loop::RunFrame();
  EXPECT_EQ(seen, (Strings{"after the empty one"}));
  EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(LoopTest, PostsRacingTheRunningQueueAreNeverLost) {
  // A worker keeps posting while frames run and empty the queue: each action runs exactly once, none is
  // dropped by the emptying at the end of a pass.
  constexpr int kPosts = 20000;
  // Holds the worker back until the main thread is about to run frames, so that posting and
  // emptying really overlap.
  std::atomic<bool> go{false};
  int ran = 0;
  std::thread worker([&] {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < kPosts; ++i) MainThreadQueue::Post([&] { ++ran; });
  });
  go = true;
  // The frame limit ends the loop if an action is ever lost, so the test fails instead of hanging.
  for (int frames = 0; frames < 100000 && ran < kPosts; ++frames) Loop::RunFrame();
  worker.join();
  // The loop can stop at its limit while the worker is still posting. After the join no more posts
  // can arrive, so one last frame empties the queue before the counts are checked.
  Loop::RunFrame();
  EXPECT_EQ(ran, kPosts);
  EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

}  // namespace
