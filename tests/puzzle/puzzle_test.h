#pragma once
// PuzzleTest: a fresh engine, physics and puzzle state per test, on the virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/prefabs.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_2d.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_support.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/popup_manager.h"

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
  /// Shows a popup through the popup manager, from a bare template with a backdrop when the test has none of its
  /// own (the popups' layouts belong to the scenes); the popup is made a frame after it is asked for.
  static void ShowPopup(game::PopupName name) {
    const std::string path = game::PopupResourcePath(name);
    if (!engine::Prefabs::Has(path))
      engine::Prefabs::Register(path, [](engine::GameObject& g) {
        engine::ui::RectTransform::Of(&g);
        g.AddComponent<engine::ui::Image>();
        g.SetActive(false);
      });
    game::PopupManager::ShowPopup(name);
    Frames(1);
  }
  /// Runs frames for `seconds` of game time.
  static void Seconds(double seconds) { engine::Loop::Advance(seconds); }
};

}  // namespace puzzletest
