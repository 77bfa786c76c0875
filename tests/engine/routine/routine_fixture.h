#pragma once
// Routine and invoke tests: a fresh engine on the virtual clock, with the scheduler emptied between tests.

#include <vector>

#include "engine/routine/routines.h"
#include "tests/engine/core/engine_test.h"

namespace routinetest {

class RoutineTest : public enginetest::EngineTest {
 protected:
  void ResetEngine() override {
    engine::Routines::Clear();
    enginetest::EngineTest::ResetEngine();
  }
  /// Frame number as counted from 1 while the frame runs (the engine's count grows at the end of a frame).
  static int CurrentFrame() { return static_cast<int>(engine::Time::frameCount()) + 1; }
};

/// A component with nothing to do: an owner for invokes and routines.
class Host : public engine::Component {};

}  // namespace routinetest
