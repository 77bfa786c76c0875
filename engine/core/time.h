#pragma once
// Time: the engine clock read by everything time-based (routines, tweens, timers, physics).

#include <cstdint>

namespace engine {

enum class ClockMode {
  Wall,     ///< frames advance by measured real time (play)
  Virtual,  ///< every frame advances exactly 1/60 s (headless runs and tests)
};

class Time {
 public:
  /// Scaled game time since start, seconds.
  static double time() { return s_time; }
  /// Scaled duration of the current frame, seconds.
  static float deltaTime() { return s_deltaTime; }
  /// Unscaled time since start, seconds (follows the clock mode: virtual in headless runs).
  static double unscaledTime() { return s_unscaledTime; }
  /// Unscaled duration of the current frame, seconds.
  static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
  /// Fixed physics step, seconds (0.02).
  static constexpr float fixedDeltaTime = 0.02f;
  /// Scale applied to game time (0 freezes scaled time; unscaled time goes on).
  static float timeScale() { return s_timeScale; }
  static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
  /// Frames completed since start.
  static int64_t frameCount() { return s_frameCount; }
  /// True while fixed steps run (deltaTime then reads the fixed step).
  static bool inFixedStep() { return s_inFixed; }

  static ClockMode clockMode() { return s_mode; }
  static void SetClockMode(ClockMode mode) { s_mode = mode; }
  /// Frame length of the virtual clock, seconds.
  static constexpr float kVirtualFrame = 1.0f / 60.0f;

  /// Called by the loop: begins a frame of the given unscaled length.
  static void BeginFrame(float unscaledSeconds);
  static void EndFrame() { ++s_frameCount; }
  static void SetFixedStep(bool on);
  /// Back to zero; for tests and a fresh engine.
  static void Reset();

 private:
  static inline double s_time = 0, s_unscaledTime = 0;
  static inline float s_deltaTime = 0, s_unscaledDeltaTime = 0, s_timeScale = 1, s_savedDelta = 0;
  static inline int64_t s_frameCount = 0;
  static inline bool s_inFixed = false;
  static inline ClockMode s_mode = ClockMode::Virtual;
};

}  // namespace engine
