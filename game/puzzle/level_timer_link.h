#pragma once
// LevelTimerLink: the few calls the puzzle makes on the level timer, in one place. The timer lives with the
// gameplay features and plugs itself in when it is created; with no timer in the scene every call does nothing.

#include <functional>

#include "engine/core/event.h"

namespace game {

class LevelTimerLink {
 public:
  /// What a level timer offers the puzzle.
  class Api {
   public:
    virtual ~Api() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Restarts the countdown with the stage's time.
    virtual void Reset() = 0;
    /// Shows the stage's time without starting.
    virtual void ResetTextTime() = 0;
    /// Installs the end-of-time callback.
    virtual void SetEndTime(std::function<void()> endTime) = 0;
    /// Plays the add-time animation of the difficulty support, which resumes the countdown at its end.
    virtual void IncreaseTime() { Resume(); }
    /// Cancels the countdown for good (no end-of-time call follows).
    virtual void Stop() = 0;
  };

  /// The timer plugs itself in (null unplugs); an end-of-time callback installed earlier is handed to it.
  static void Plug(Api* timer);
  /// Unplugs `timer` if it is the one plugged in.
  static void Unplug(Api* timer);

  static bool Exists();
  static void Pause();
  static void Resume();
  static void Reset();
  static void ResetTextTime();
  static void IncreaseTime();
  static void Stop();
  /// Installs the end-of-time callback now, and on any timer plugged in later.
  static void SetEndTime(std::function<void()> endTime);
  /// Raised by every pause and every resume of the level timer (the timer's own PauseEvent and ResumeEvent), so
  /// that the puzzle's countdowns can follow it without knowing the timer.
  static engine::Event<>& PauseEvent();
  static engine::Event<>& ResumeEvent();
};

}  // namespace game
