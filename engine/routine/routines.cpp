#include "engine/routine/routines.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  Log::Error("Routine: unhandled exception; the routine stops");
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  w = {};
  w.kind = Routine::Wait::Kind::Seconds;
  w.until = Time::time() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  w = {};
  w.kind = Routine::Wait::Kind::Realtime;
  w.until = Time::unscaledTime() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  auto& w = h.promise().wait;
  w = {};
  w.kind = Routine::Wait::Kind::Frame;
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = Routine::Wait::Kind::Predicate;
  w.predicate = predicate;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w = {};
  w.kind = Routine::Wait::Kind::Predicate;
  w.predicate = predicate;
  w.whileTrue = true;
}

namespace {

struct Task {
  RoutineHandle id;
  Component* owner;
  std::weak_ptr<LifeToken> token;
  bool hasOwner;
  Routine::Handle top;
  int64_t lastFrame;  // never resumed twice in one frame
  bool dead = false;
};

struct Timer {
  InvokeHandle id;
  Component* owner;
  std::weak_ptr<LifeToken> token;
  bool hasOwner;
  std::string name;
  double due;
  float rate;  // < 0: once
  std::function<void()> fn;
  bool dead = false;
};

struct State {
  std::vector<Task> tasks;
  std::vector<Timer> timers;
  uint64_t next = 1;
  bool hooked = false;
  int ticking = 0;
  bool inFrame = false;                // between the loop's BeginFrame and EndFrame
  std::vector<RoutineHandle> resuming;  // routines whose body is running right now (innermost last)
};
State& S() {
  static State s;
  return s;
}

void EnsureHook() {
  if (S().hooked) return;
  S().hooked = true;
  // A routine started between frames may resume in the next frame; one started inside a frame waits for the
  // following one. The loop's frame bracket tells the two apart.
  Loop::AddHook(FramePhase::BeginFrame, INT_MIN, [] { S().inFrame = true; });
  Loop::AddHook(FramePhase::Update, 0, [] { Routines::Tick(); });
  Loop::AddHook(FramePhase::EndFrame, INT_MAX, [] { S().inFrame = false; });
}
// Hooked at start-up so the frame bracket is known before the first routine starts.
const bool g_hookedAtStartup = (EnsureHook(), true);

// Frame number a routine suspended now counts as "already run in".
int64_t SuspendFrame() { return S().inFrame ? Time::frameCount() : Time::frameCount() - 1; }

bool IsResuming(RoutineHandle id) {
  for (RoutineHandle r : S().resuming)
    if (r == id) return true;
  return false;
}

Task* FindTask(RoutineHandle id) {
  for (auto& t : S().tasks)
    if (t.id == id) return &t;
  return nullptr;
}

bool OwnerGone(bool hasOwner, const std::weak_ptr<LifeToken>& token) {
  if (!hasOwner) return false;
  auto t = token.lock();
  return !t || !t->alive;
}

Routine::Handle Innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

bool Ready(Routine::Handle h) {
  auto& w = h.promise().wait;
  switch (w.kind) {
    case Routine::Wait::Kind::None:
    case Routine::Wait::Kind::Frame: return true;
    case Routine::Wait::Kind::Seconds: return Time::time() >= w.until - 1e-9;
    case Routine::Wait::Kind::Realtime: return Time::unscaledTime() >= w.until - 1e-9;
    case Routine::Wait::Kind::Predicate: {
      bool v = w.predicate ? w.predicate() : true;
      return w.whileTrue ? !v : v;
    }
  }
  return true;
}

void Kill(Task& t) {
  if (t.dead) return;
  t.dead = true;
  // Destroying the top frame destroys awaited children with it. A routine stopped from inside its own body
  // (StopAll on its owner, Clear) cannot be destroyed while it runs; its resumer destroys it when it suspends.
  if (t.top && !IsResuming(t.id)) t.top.destroy();
  t.top = {};
}

// Resumes the task's innermost routine; afterwards the task is finished, stopped or waiting again.
void Resume(RoutineHandle id, Routine::Handle top) {
  Routine::Handle inner = Innermost(top);
  inner.promise().wait = {};
  ++S().ticking;  // no sweep while the body runs: the task must still be found afterwards
  S().resuming.push_back(id);
  inner.resume();
  S().resuming.pop_back();
  --S().ticking;
  Task* t = FindTask(id);
  if (!t || t->dead) {
    top.destroy();  // stopped while it ran (Kill left the frame to us)
  } else {
    t->lastFrame = SuspendFrame();
    if (top.done()) Kill(*t);
  }
}

void Sweep() {
  if (S().ticking > 0) return;
  std::erase_if(S().tasks, [](const Task& t) { return t.dead; });
  std::erase_if(S().timers, [](const Timer& t) { return t.dead; });
}

}  // namespace

RoutineHandle Routines::Start(Component* owner, Routine routine) {
  EnsureHook();
  if (!routine.valid()) return 0;
  if (owner && !owner->isActiveAndEnabled() && !(owner->gameObject() && owner->gameObject()->activeInHierarchy())) {
    Log::Warning("Routines: cannot start a routine on an inactive object (" + owner->TypeName() + ")");
    return 0;
  }
  Task t{S().next++, owner, owner ? owner->lifeToken() : std::weak_ptr<LifeToken>{}, owner != nullptr,
         routine.release(), SuspendFrame()};
  RoutineHandle id = t.id;
  S().tasks.push_back(t);
  // Runs at once up to the first wait. The vector may grow during the call, so the task is found again afterwards.
  Resume(id, t.top);
  Sweep();
  return id;
}

void Routines::Stop(RoutineHandle handle) {
  for (auto& t : S().tasks)
    if (t.id == handle) Kill(t);
  Sweep();
}

void Routines::StopAll(Component* owner) {
  for (auto& t : S().tasks)
    if (t.hasOwner && t.owner == owner) Kill(t);
  Sweep();
}

bool Routines::IsRunning(RoutineHandle handle) {
  for (auto& t : S().tasks)
    if (t.id == handle && !t.dead) return true;
  return false;
}

size_t Routines::RunningCount() {
  size_t n = 0;
  for (auto& t : S().tasks) n += !t.dead;
  return n;
}

InvokeHandle Routines::Invoke(Component* owner, float delay, std::function<void()> fn, std::string name) {
  EnsureHook();
  Timer t{S().next++, owner, owner ? owner->lifeToken() : std::weak_ptr<LifeToken>{}, owner != nullptr,
          std::move(name), Time::time() + std::max(0.0f, delay), -1.0f, std::move(fn)};
  S().timers.push_back(std::move(t));
  return S().timers.back().id;
}

InvokeHandle Routines::InvokeRepeating(Component* owner, float delay, float rate, std::function<void()> fn,
                                       std::string name) {
  EnsureHook();
  if (rate <= 0) {
    Log::Warning("Routines::InvokeRepeating: rate must be above 0; invoking once");
  }
  Timer t{S().next++, owner, owner ? owner->lifeToken() : std::weak_ptr<LifeToken>{}, owner != nullptr,
          std::move(name), Time::time() + std::max(0.0f, delay), rate > 0 ? rate : -1.0f, std::move(fn)};
  InvokeHandle id = t.id;
  bool now = delay <= 0;
  if (now && t.rate > 0) t.due = Time::time() + t.rate;
  auto fnCopy = t.fn;
  S().timers.push_back(std::move(t));
  if (now) {
    if (S().timers.back().rate < 0) S().timers.back().dead = true;
    fnCopy();
    Sweep();
  }
  return id;
}

void Routines::CancelInvoke(InvokeHandle handle) {
  for (auto& t : S().timers)
    if (t.id == handle) t.dead = true;
  Sweep();
}

void Routines::CancelInvoke(Component* owner, const std::string& name) {
  for (auto& t : S().timers)
    if (t.hasOwner && t.owner == owner && (name.empty() || t.name == name)) t.dead = true;
  Sweep();
}

bool Routines::IsInvoking(Component* owner, const std::string& name) {
  for (auto& t : S().timers)
    if (!t.dead && t.hasOwner && t.owner == owner && (name.empty() || t.name == name)) return true;
  return false;
}

void Routines::Tick() {
  State& s = S();
  ++s.ticking;
  int64_t frame = Time::frameCount();
  // Invokes first, in order of creation; ones added during the walk wait for the next frame.
  size_t n = s.timers.size();
  for (size_t i = 0; i < n && i < s.timers.size(); ++i) {
    if (s.timers[i].dead) continue;
    if (OwnerGone(s.timers[i].hasOwner, s.timers[i].token)) {
      s.timers[i].dead = true;
      continue;
    }
    if (s.timers[i].hasOwner && !s.timers[i].owner->gameObject()->activeInHierarchy()) continue;
    if (Time::time() < s.timers[i].due - 1e-9) continue;
    auto fn = s.timers[i].fn;
    if (s.timers[i].rate > 0) {
      s.timers[i].due += s.timers[i].rate;
      if (s.timers[i].due < Time::time()) s.timers[i].due = Time::time() + s.timers[i].rate;
    } else {
      s.timers[i].dead = true;
    }
    fn();
  }
  n = s.tasks.size();
  for (size_t i = 0; i < n && i < s.tasks.size(); ++i) {
    Task& t = s.tasks[i];
    if (t.dead) continue;
    if (OwnerGone(t.hasOwner, t.token) || (t.hasOwner && !t.owner->gameObject()->activeInHierarchy())) {
      Kill(t);
      continue;
    }
    if (t.lastFrame >= frame) continue;
    if (!Ready(Innermost(t.top))) continue;
    Resume(t.id, t.top);  // may start routines (vector growth): do not touch t afterwards
  }
  --s.ticking;
  Sweep();
}

void Routines::Clear() {
  for (auto& t : S().tasks) Kill(t);
  for (auto& t : S().timers) t.dead = true;
  int saved = S().ticking;
  S().ticking = 0;
  Sweep();
  S().ticking = saved;
}

}  // namespace engine
