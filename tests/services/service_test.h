#pragma once
// Shared fixture of the service tests: a fresh engine on the virtual clock, an in-memory store for the remote
// values, no service object, and a way to run frames until a worker thread's answer has been handled.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/loop.h"
#include "engine/storage/key_value_store.h"
#include "game/services/lum_analytics.h"
#include "game/services/lum_game.h"
#include "game/services/lum_remote_config.h"
#include "game/services/remote_config_manager.h"
#include "tests/engine/core/engine_test.h"

namespace servicestest {

class ServiceTest : public enginetest::EngineTest {
 protected:
  void ResetEngine() override {
    enginetest::EngineTest::ResetEngine();
    store = std::make_unique<engine::KeyValueStore>();
    game::LumRemoteConfig::SetStore(store.get());
    game::LumGame::ResetSettingsForTests();
    game::LumRemoteConfig::fetchComplete = false;
    game::LumRemoteConfig::OnFetchComplete().Clear();
    game::RemoteConfigManager::Refresh();
  }
  void TearDown() override {
    enginetest::EngineTest::TearDown();
    game::LumRemoteConfig::SetStore(nullptr);
    game::LumGame::ResetSettingsForTests();
    game::RemoteConfigManager::Refresh();
  }

  /// Runs frames (with a short real pause each) until `done` holds or `seconds` of real time pass; returns the
  /// longest frame in seconds through `longest` when given.
  static bool RunUntil(const std::function<bool()>& done, double seconds, double* longest = nullptr) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    double worst = 0;
    while (!done()) {
      if (Clock::now() > end) return false;
      const auto t0 = Clock::now();
      engine::Loop::RunFrame();
      worst = std::max(worst, std::chrono::duration<double>(Clock::now() - t0).count());
      if (longest) *longest = worst;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  std::unique_ptr<engine::KeyValueStore> store;
};

}  // namespace servicestest
