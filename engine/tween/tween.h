#pragma once
// Tween: one change played over time (a value, a shake or a sequence), advanced by Tweens on the engine clock.
//
//   engine::Tweens::Move(transform(), {0, 3, 0}, 0.4f)->SetEase(engine::Ease::OutBack).OnComplete([this] { Land(); });

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/easing.h"

namespace engine {

enum class LoopType {
  Restart,  ///< each loop plays from the start again
  Yoyo,     ///< every second loop plays backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween();

  // Settings are read when the tween starts playing (after its delay); set them right after creating it.
  Tween& SetEase(Ease ease);
  /// Seconds before the tween starts; start values are read when it is over. In a sequence it shifts the part.
  Tween& SetDelay(float seconds);
  /// Number of plays; -1 loops until killed (inside a sequence an infinite count becomes 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// true: advances on unscaled time, so it plays on while the game is paused with Time::SetTimeScale(0).
  Tween& SetUpdate(bool unscaledTime);
  /// The tween dies silently (no callbacks) once the target's token is gone: no write ever reaches a destroyed
  /// object. Tweens::Kill(target) finds tweens by it.
  Tween& SetTarget(std::weak_ptr<LifeToken> target);
  Tween& SetId(std::string id);
  /// The end value is an offset from the start value (value tweens).
  Tween& SetRelative(bool relative = true);

  /// Once, when the tween starts playing (after the delay).
  Tween& OnStart(std::function<void()> fn);
  /// After every change of the shown value.
  Tween& OnUpdate(std::function<void()> fn);
  /// At the end of each loop.
  Tween& OnStepComplete(std::function<void()> fn);
  /// Once, when the last loop ends (also through Kill(true)).
  Tween& OnComplete(std::function<void()> fn);
  /// Once, when the tween is killed or finishes; not when its target died.
  Tween& OnKill(std::function<void()> fn);

  /// Stops the tween; with complete it first jumps to its end (an infinite loop ends its current loop) and runs
  /// the completion callbacks. Tweens inside a sequence are controlled through the sequence.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause() { m_paused = true; }
  void Play() { m_paused = false; }

  /// Not killed yet (a finished tween is killed).
  bool IsActive() const { return !m_killed; }
  bool IsPlaying() const { return !m_killed && !m_paused && !m_complete; }
  bool IsComplete() const { return m_complete; }
  /// Part of a sequence.
  bool IsNested() const { return m_nested; }
  /// The delay is over and start values have been read.
  bool started() const { return m_started; }

  Ease ease() const { return m_ease; }
  int loops() const { return m_loops; }
  LoopType loopType() const { return m_loopType; }
  /// Seconds.
  float delay() const { return static_cast<float>(m_delay); }
  bool isUnscaled() const { return m_unscaled; }
  bool isRelative() const { return m_relative; }
  const std::string& id() const { return m_id; }
  /// Length of one loop or of all loops (infinity for infinite loops), seconds, without the delay.
  double Duration(bool includeLoops = true) const;
  /// Seconds played since the delay ended.
  double Elapsed() const { return m_position; }
  int CompletedLoops() const { return m_completedLoops; }

  bool HasTarget() const { return m_hasTarget; }
  bool TargetIs(const LifeToken* token) const;
  /// A target was set and it has been destroyed.
  bool TargetGone() const;

 protected:
  explicit Tween(double duration);
  /// Reads start values; runs once, when the delay is over.
  virtual void Startup() {}
  /// Shows the state at eased progress p (0 = start, 1 = end; back and elastic eases reach beyond).
  virtual void Apply(float p) = 0;
  /// A restart loop is about to play again from the start.
  virtual void OnLoopRestart() {}
  /// Drops callbacks and parts once the tween is discarded (breaks reference cycles through captures).
  virtual void Release();
  void SetDuration(double seconds) { m_duration = seconds; }

 private:
  friend class Sequence;
  friend class Tweens;
  /// Moves forward by seconds of the tween's clock (delay first). Root tweens only.
  void Advance(double seconds);
  /// Shows the tween at a position (seconds since the delay, all loops), running callbacks on the way.
  void GotoPosition(double position);
  void ApplyLoop(double local, int loop);
  void MarkKilled(bool silent);
  void ResetCompletion();
  static void Call(const std::function<void()>& fn);

  double m_duration;
  double m_delay = 0;
  double m_delayLeft = 0;
  double m_position = 0;
  Ease m_ease = Easing::kDefault;
  int m_loops = 1;
  LoopType m_loopType = LoopType::Restart;
  int m_completedLoops = 0;
  bool m_unscaled = false;
  bool m_relative = false;
  bool m_started = false;
  bool m_complete = false;
  bool m_killed = false;
  bool m_paused = false;
  bool m_nested = false;
  bool m_hasTarget = false;
  std::weak_ptr<LifeToken> m_target;
  std::string m_id;
  std::function<void()> m_onStart, m_onUpdate, m_onStepComplete, m_onComplete, m_onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
