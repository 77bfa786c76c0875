#pragma once
// Tween tests run on a fresh engine on the virtual clock; every frame is 1/60 s, so 60 frames make one second.

#include "engine/tween/tweens.h"
#include "tests/engine/core/engine_test.h"

namespace tweentest {

class TweenTest : public enginetest::EngineTest {
 protected:
  void ResetEngine() override {
    engine::Tweens::Clear();
    enginetest::EngineTest::ResetEngine();
  }
};

/// Frames for a number of seconds of game time (rounded to whole frames).
inline int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

}  // namespace tweentest
