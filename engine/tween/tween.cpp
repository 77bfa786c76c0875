/*
 * Runs the life of a tween: delay, start, loops, completion and kill. Advance uses up the delay
 * and hands an absolute position, counted across all loops, to GotoPosition, which starts the
 * tween on first use, replays loop ends that were stepped over and shows the eased progress
 * through the virtual Apply. Sequences call GotoPosition on their parts directly, and such nested
 * parts do not kill themselves on completion. Callbacks may kill the tween, so m_killed is tested
 * again before work continues.
 */
#include "engine/tween/tween.h"

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a tween counts as finished within this margin of its end.
constexpr double kEpsilon = 1e-5;
}  // namespace

Tween::Tween(double duration) : m_duration(duration > 0 ? duration : 0) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
  m_ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (m_started) return *this;
  m_delay = m_delayLeft = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (m_started) return *this;
  // Any negative count is stored as -1, meaning endless; zero plays once.
  m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  m_loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  m_unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(std::weak_ptr<LifeToken> target) {
  m_target = std::move(target);
  m_hasTarget = true;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  m_id = std::move(id);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (!m_started) m_relative = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  m_onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  m_onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  m_onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  m_onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  m_onKill = std::move(fn);
  return *this;
}

double Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return m_duration;
  if (m_loops < 0) return std::numeric_limits<double>::infinity();
  return m_duration * m_loops;
}

bool Tween::TargetIs(const LifeToken* token) const {
  if (!m_hasTarget || !token) return false;
  auto t = m_target.lock();
  return t.get() == token;
}

bool Tween::TargetGone() const {
  if (!m_hasTarget) return false;
  auto t = m_target.lock();
  return !t || !t->alive;
}

void Tween::Call(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;  // the callback may replace or release its own slot
  copy();
}

void Tween::Kill(bool complete) {
  if (m_killed) return;
  if (m_nested) {
    Log::Warning("Tween: a tween inside a sequence is killed through its sequence");
    return;
  }
  // A tween whose target died goes quietly: its callbacks may reach into the destroyed object.
  const bool targetGone = TargetGone();
  // Completing jumps to the end through GotoPosition, so the remaining loop and completion
  // callbacks still run. That normally kills the tween already, and the MarkKilled below then does
  // nothing.
  if (complete && !m_complete && !targetGone) {
    m_delayLeft = 0;
    if (m_loops < 0) m_loops = m_completedLoops + 1;  // an endless loop ends with the loop in progress
    GotoPosition(Duration(true));
  }
  MarkKilled(targetGone);
}

void Tween::MarkKilled(bool silent) {
  if (m_killed) return;
  m_killed = true;
  if (!silent) Call(m_onKill);
}

void Tween::Release() {
  m_onStart = m_onUpdate = m_onStepComplete = m_onComplete = m_onKill = nullptr;
}

// Lets a part play again without a second Startup or OnStart, because m_started stays set.
void Tween::ResetCompletion() {
  m_complete = false;
  m_completedLoops = 0;
  m_position = 0;
}

// Time left over from the delay is played at once: with 0.1 s of delay left, a step of 0.25 s
// moves the position by 0.15 s.
void Tween::Advance(double seconds) {
  if (m_killed || m_paused || m_complete) return;
  if (seconds < 0) seconds = 0;
  if (m_delayLeft > 0) {
    m_delayLeft -= seconds;
    if (m_delayLeft > 1e-9) return;
    seconds = -m_delayLeft;  // the rest of this frame already plays
    m_delayLeft = 0;
  }
  GotoPosition(m_position + seconds);
}

void Tween::ApplyLoop(double local, int loop) {
  double t = m_duration > 0 ? local / m_duration : 1.0;
  // Progress is mirrored before easing, so the way back retraces the same curve in reverse.
  if (m_loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1.0 - t;
  Apply(Easing::Evaluate(m_ease, static_cast<float>(t)));
}

// With a duration of 1 and 3 loops, going from 0.9 to 2.3 shows the ends of loops 0 and 1, with a
// step callback for each, then shows loop 2 at 0.3.
void Tween::GotoPosition(double position) {
  if (m_killed) return;
  if (!m_started) {
    m_started = true;
    Startup();
    Call(m_onStart);
    if (m_killed) return;
  }
  if (position < 0) position = 0;
  m_position = position;

  if (m_duration <= 0) {
    // Zero length: it plays (once) the moment it is reached.
    if (m_complete) return;
    m_complete = true;
    m_completedLoops = m_loops < 0 ? 1 : m_loops;
    // An even number of yoyo loops ends where it began, so the start value is shown.
    bool backToStart = m_loopType == LoopType::Yoyo && m_loops > 0 && m_loops % 2 == 0;
    Apply(backToStart ? 0.0f : 1.0f);
    Call(m_onUpdate);
    if (m_killed) return;
    Call(m_onStepComplete);
    if (m_killed) return;
    Call(m_onComplete);
    if (!m_nested) MarkKilled(false);
    return;
  }

  const bool infinite = m_loops < 0;
  const double full = Duration(true);
  const bool completes = !infinite && position >= full - kEpsilon;
  int loop;
  if (completes) {
    loop = m_loops - 1;
  } else {
    double l = std::floor(position / m_duration);
    // The cap keeps the conversion to int defined and leaves room for the loop count to be
    // incremented.
    loop = l >= INT_MAX - 1 ? INT_MAX - 1 : static_cast<int>(l);
  }
  if (m_complete) {
    if (completes) return;  // already showing the end
    m_complete = false;     // a sequence played back over it
  }
  if (loop < m_completedLoops) m_completedLoops = loop;  // played backwards (sequence yoyo)

  while (m_completedLoops < loop) {
    ApplyLoop(m_duration, m_completedLoops);  // the loop in progress ends first
    ++m_completedLoops;
    Call(m_onStepComplete);
    if (m_killed) return;
    if (m_loopType == LoopType::Restart) OnLoopRestart();
    if (m_killed) return;
  }
  // On completion the exact duration is used, as position may be slightly short of the end or well
  // past it.
  double local = completes ? m_duration : position - static_cast<double>(loop) * m_duration;
  ApplyLoop(local, loop);
  Call(m_onUpdate);
  if (m_killed) return;
  if (completes) {
    m_complete = true;
    m_completedLoops = m_loops;
    m_position = full;
    Call(m_onStepComplete);
    if (m_killed) return;
    Call(m_onComplete);
    if (!m_nested) MarkKilled(false);
  }
}

}  // namespace engine
