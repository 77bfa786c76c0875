#pragma once
// Shared test helpers: a fresh engine on the virtual clock per test, a log capture and a lifecycle recorder.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/support/test_support.h"

namespace enginetest {

/// Every test starts from an empty world at time zero on the virtual clock (each frame exactly 1/60 s).
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  void TearDown() override { ResetEngine(); }
  virtual void ResetEngine() { testsupport::ResetEngine(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
  }
};

/// Collects log lines while alive.
using LogCapture = testsupport::LogCapture;

/// The calls every Probe saw, as "Name.Hook", in order.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

/// A component that records each lifecycle hook it receives.
class Probe : public engine::Component {
 public:
  explicit Probe(std::string name) : m_name(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  const std::string& name() const { return m_name; }

 protected:
  void Note(const char* hook) { Calls().push_back(m_name + "." + hook); }

 private:
  std::string m_name;
};

}  // namespace enginetest
