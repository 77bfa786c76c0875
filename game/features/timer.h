#pragma once
// Timer: the countdown of the level in play. Shows mm:ss, counts whole seconds, turns red and pulses in the last ten
// seconds, calls one end-of-time callback at zero, and plays the add-time animation of the difficulty support.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/routine/routines.h"
#include "engine/tween/tween.h"
#include "game/puzzle/level_timer_link.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TextRenderer;
class Transform;
}  // namespace engine

namespace game {

class Timer : public engine::Component, public LevelTimerLink::Api {
 public:
  /// Shows the remaining time; may be absent (then nothing is drawn).
  engine::TextRenderer* uiText = nullptr;
  /// Remaining whole seconds, as last computed by a tick.
  int timeInSeconds = 0;
  /// While true, ticks do not count.
  bool isPaused = false;
  /// Seconds counted since the current run began, minus seconds added since.
  float timeCounter = 0;
  /// Seconds at the start of the current run.
  int totalTime = 0;
  /// Tick period, seconds (1 whenever a run starts).
  float sleepTime = 1;
  /// Label colour when the timer was created; restored whenever more than ten seconds remain.
  engine::Color timeInitialColor = engine::Color::White();
  /// The pulse of the last ten seconds, or none.
  std::shared_ptr<engine::Tween> tween;
  /// Called once when the remaining time reaches 0.
  std::function<void()> EndTime;
  /// The plus-time badge that flies into the clock; hidden otherwise.
  engine::GameObject* timerImage = nullptr;
  /// Peak scale of the badge in its pulses.
  engine::Vector3 TargetScale{1.35f, 1.35f, 1.35f};
  /// Where the badge is first shown.
  engine::Transform* PositionStart = nullptr;
  /// Played when the badge reaches the clock.
  engine::ParticleSystem* VFXAddTime = nullptr;

  /// Raised by every pause and every resume.
  static engine::Event<>& PauseEvent();
  static engine::Event<>& ResumeEvent();

  /// The scene's timer, looked up on first use (null when there is none).
  static Timer* instance();

  /// Where a normal level's time limit comes from; the level catalogue unless replaced.
  static void SetLevelTimeSource(std::function<int()> source);

  /// Starts the countdown of a normal level: the first value shown is the level's limit.
  void Run();
  /// Starts a countdown of `seconds`: the first value shown is seconds - 1.
  void Run(int seconds);
  void Reset() override;
  /// Cancels the repeating tick; values stay and EndTime is not called.
  void Stop() override;
  void Pause() override;
  void Resume() override;
  bool IsPaused() const { return isPaused; }
  /// 1 resumes, any other value pauses.
  void TimeRemote(int a);
  /// Writes the level's limit to the label without starting anything.
  void ResetTextTime() override;
  void SetTextTime(int total);
  void SetEndTime(std::function<void()> endTime) override { EndTime = std::move(endTime); }
  /// "mm:ss"; minutes may grow past two digits (6000 → "100:00").
  static std::string TimeString(int TotalTime);
  /// Decimal text, with a leading "0" for numbers up to 9.
  static std::string GetNumberWithZeroFormat(int number);
  /// Starts the add-time animation (the caller has paused the timer).
  void IncreaseTime() override;
  /// The next counting tick shows `factor` more seconds.
  void IncreaseTime(float factor);
  /// The add-time animation is running.
  bool animating() const { return m_animating; }
  /// The repeating tick is scheduled.
  bool running() const { return m_tick != 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Timer"; }

  /// The light green of the label while seconds are being added.
  static constexpr engine::Color kAddTimeColor = engine::Color::FromRgba8(177, 253, 164, 255);

 private:
  void BeginRun(int total);
  void Wait();
  void ApplyTime();
  void CancelTick();
  void WriteLabel(int seconds);
  int LevelLimit() const;
  engine::Routine AnimateTimer();

  engine::InvokeHandle m_tick = 0;
  engine::EventHandle m_timeEvent = 0;
  engine::RoutineHandle m_animation = 0;
  bool m_animating = false;
  bool m_ended = false;
  static inline Timer* s_instance = nullptr;
};

}  // namespace game
