#pragma once
// PuzzleTest: a fresh engine, physics and puzzle state per test, on the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_support.h"

namespace puzzletest {

/// Collects log lines while alive.
using LogCaptureLines = testsupport::LogCapture;

class PuzzleTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  virtual void Reset() { testsupport::ResetEngine(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
  }
  /// Runs frames for `seconds` of game time.
  static void Seconds(double seconds) { engine::Loop::Advance(seconds); }
};

}  // namespace puzzletest
