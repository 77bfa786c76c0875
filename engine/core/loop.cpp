/*
 * Drives the game one frame at a time: RunFrame settles the frame's length, runs the fixed steps
 * that have come due, then takes the world and the hooks through their phases in a set order. One
 * LoopState holds the hooks, the quit flag, the pacing values and the time saved towards the next
 * fixed step. Run and Advance repeat RunFrame until quit is requested or their limit is reached.
 * Nothing here locks, so calls belong on the thread that runs the loop.
 */
#include "engine/core/loop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {
struct Hook {
  Loop::HookId id;
  FramePhase phase;
  int order;
  std::function<void()> fn;
};
struct LoopState {
  std::vector<Hook> hooks;
  Loop::HookId next = 1;
  bool quit = false;
  int targetFps = 60;
  int stillFrames = 0;
  double fixedAccumulator = 0;
  bool haveLast = false;
  std::chrono::steady_clock::time_point last;
};
LoopState& L() {
  static LoopState s;
  return s;
}
constexpr int kMaxFixedStepsPerFrame = 8;

void RunPhase(FramePhase phase) {
  // Hooks may be added or removed while running: walk a snapshot of ids.
  std::vector<Loop::HookId> ids;
  for (auto& h : L().hooks)
    if (h.phase == phase) ids.push_back(h.id);
  for (auto id : ids) {
    auto it = std::find_if(L().hooks.begin(), L().hooks.end(), [id](const Hook& h) { return h.id == id; });
    // A hook removed by an earlier one in this pass is skipped, and a hook added during the pass
    // waits for the phase's next run.
    if (it == L().hooks.end()) continue;
    // Called through a copy, because the hook may remove itself or add others, which would destroy
    // or move the stored function in mid-call.
    auto fn = it->fn;
    fn();
  }
}
}  // namespace

Loop::HookId Loop::AddHook(FramePhase phase, int order, std::function<void()> fn) {
  HookId id = L().next++;
  auto& hooks = L().hooks;
  // One vector holds all phases. Stopping only at a larger order puts equals after those already
  // there: adding order 0 to 0 and 10 gives 0, new 0, 10.
  auto pos = std::find_if(hooks.begin(), hooks.end(),
                          [&](const Hook& h) { return h.phase == phase && h.order > order; });
  hooks.insert(pos, Hook{id, phase, order, std::move(fn)});
  return id;
}

void Loop::RemoveHook(HookId id) {
  std::erase_if(L().hooks, [id](const Hook& h) { return h.id == id; });
}

void Loop::RunFrame() {
  LoopState& s = L();
  // Also serves the first wall-clock frame, which has no earlier one to measure from.
  float dt = Time::kVirtualFrame;
  if (Time::clockMode() == ClockMode::Wall) {
    auto now = std::chrono::steady_clock::now();
    if (s.haveLast) {
      if (const int fps = pacedFrameRate(); fps > 0) {
        auto frame = std::chrono::duration<double>(1.0 / fps);
        auto due = s.last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
        if (now < due) {
          std::this_thread::sleep_until(due);
          // Read again after the sleep, so that dt and the next due time include any oversleep.
          now = std::chrono::steady_clock::now();
        }
      }
      dt = static_cast<float>(std::chrono::duration<double>(now - s.last).count());
      dt = std::clamp(dt, 0.0f, 0.1f);
    }
    s.last = now;
    s.haveLast = true;
  }
  Time::BeginFrame(dt);
  RunPhase(FramePhase::BeginFrame);

  World& w = World::Instance();
  s.fixedAccumulator += Time::deltaTime();
  int steps = 0;
  // With 1/60 s frames and a 0.02 s step, the first frame saves 0.0167 and runs none, the second
  // reaches 0.0333 and runs one, leaving 0.0133. The small tolerance keeps rounding from delaying
  // a step that is exactly due.
  while (s.fixedAccumulator >= Time::fixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
    s.fixedAccumulator -= Time::fixedDeltaTime;
    ++steps;
    Time::SetFixedStep(true);
    w.RunFixedUpdate();
    RunPhase(FramePhase::FixedStep);
    Time::SetFixedStep(false);
  }
  // At the cap the remaining backlog is dropped; otherwise slow steps would lengthen frames, which
  // would demand still more steps.
  if (steps == kMaxFixedStepsPerFrame) s.fixedAccumulator = 0;

  w.RunStart();
  MainThreadQueue::RunPending();
  w.RunUpdate();
  RunPhase(FramePhase::Update);
  w.RunLateUpdate();
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::Render);
  w.FlushDestroyed();
  SceneManager::ProcessPending();
  RunPhase(FramePhase::EndFrame);
  Time::EndFrame();
}

void Loop::Run(int64_t maxFrames, double maxSeconds) {
  int64_t frames = 0;
  double start = Time::unscaledTime();
  while (!L().quit) {
    RunFrame();
    ++frames;
    if (maxFrames > 0 && frames >= maxFrames) break;
    // The tolerance saves an extra frame when the summed frame times fall a rounding error short
    // of the limit.
    if (maxSeconds > 0 && Time::unscaledTime() - start >= maxSeconds - 1e-9) break;
  }
}

void Loop::Advance(double seconds) {
  double end = Time::unscaledTime() + seconds;
  while (Time::unscaledTime() < end - 1e-9 && !L().quit) RunFrame();
}

// The flag stays set until ClearQuit, so a later Run or Advance returns without running a frame.
void Loop::Quit() { L().quit = true; }
bool Loop::quitRequested() { return L().quit; }
void Loop::ClearQuit() { L().quit = false; }
void Loop::SetTargetFrameRate(int fps) { L().targetFps = fps; }
int Loop::targetFrameRate() { return L().targetFps; }

void Loop::NoteFrameUnchanged(bool unchanged) {
  LoopState& s = L();
  s.stillFrames = unchanged ? s.stillFrames + 1 : 0;
}

int Loop::pacedFrameRate() {
  const LoopState& s = L();
  if (s.targetFps <= 0) return s.targetFps;
  // With a target of 60, the sixth unchanged frame in a row brings the rate to 30; a target of 20
  // stays at 20, since slowing must never raise it.
  return s.stillFrames >= kStillFramesBeforeSlowing ? std::min(s.targetFps, kStillFrameRate) : s.targetFps;
}

void Loop::ApplicationPause(bool paused) { World::Instance().BroadcastApplicationPause(paused); }
void Loop::ApplicationFocus(bool focused) { World::Instance().BroadcastApplicationFocus(focused); }

void Loop::ResetFixedStepPhase() { L().fixedAccumulator = 0; }

void Loop::ResetClock() {
  L().fixedAccumulator = 0;
  // Makes the next wall-clock frame start afresh instead of counting the time since the last one
  // before the reset.
  L().haveLast = false;
  L().stillFrames = 0;
  Time::Reset();
}

}  // namespace engine
