#pragma once
// Loop: the main loop. One frame = input, fixed physics steps, Start, queued actions, Update, LateUpdate,
// render, end of frame (destroys, scene loads).

#include <cstdint>
#include <functional>

namespace engine {

enum class FramePhase {
  BeginFrame,  ///< platform events and input
  FixedStep,   ///< each 0.02 s physics step, after FixedUpdate
  Update,      ///< after component Update: routines, invokes, tweens
  LateUpdate,  ///< after component LateUpdate
  Render,      ///< drawing
  EndFrame,    ///< after destroys and scene loads
};

class Loop {
 public:
  using HookId = uint64_t;
  /// Adds a system call to a phase; lower order runs first, equal orders in the order added.
  static HookId AddHook(FramePhase phase, int order, std::function<void()> fn);
  static void RemoveHook(HookId id);

  /// Runs one frame. In the virtual clock the frame lasts exactly 1/60 s; on the wall clock, the real time since the
  /// previous frame (at most 0.1 s, so a stall does not explode the physics).
  static void RunFrame();
  /// Runs frames until Quit (or the limits: maxFrames > 0, maxSeconds > 0 of game-clock time).
  static void Run(int64_t maxFrames = 0, double maxSeconds = 0);
  /// Runs frames until `seconds` of unscaled clock time have passed (tests and automation).
  static void Advance(double seconds);
  static void Quit();
  static bool quitRequested();
  static void ClearQuit();

  /// Frame-rate cap on the wall clock (frames per second; <= 0 means uncapped, e.g. vsync paces).
  static void SetTargetFrameRate(int fps);
  static int targetFrameRate();

  /// The window tells the loop whether the frame it just had to show was the same as the last one. After a few
  /// unchanged frames the loop runs at kStillFrameRate until something changes: a window sitting still (a clock
  /// ticking once a second at most) costs a fraction of the CPU, while anything moving keeps the full rate, and a
  /// tap waits at most one slow frame.
  static void NoteFrameUnchanged(bool unchanged);
  /// The frame rate the wall clock is paced at now (the target, or kStillFrameRate while the picture is still).
  static int pacedFrameRate();
  static constexpr int kStillFrameRate = 30;
  static constexpr int kStillFramesBeforeSlowing = 6;

  static void ApplicationPause(bool paused);
  static void ApplicationFocus(bool focused);
  /// Resets time accounting (fresh engine in tests).
  static void ResetClock();
  /// The next fixed step comes a whole fixed step from now (a level starts on the same step phase every time).
  static void ResetFixedStepPhase();
};

}  // namespace engine
