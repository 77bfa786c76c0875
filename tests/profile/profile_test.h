#pragma once
// Shared fixture of the profile tests: a fresh engine on the virtual clock, an in-memory store, a fixed clock and
// a small localization database, so every test starts like a first launch.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/storage/key_value_store.h"
#include "game/profile/date_time.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "tests/services/analytics_capture.h"
#include "game/profile/time_count_manager.h"
#include "game/services/localize_manager.h"
#include "tests/engine/core/engine_test.h"

namespace profiletest {

/// A database with English, French and Vietnamese.
inline const char* kSmallDatabase = R"({
  "Languages": [{"Flag": "", "Language": "en"}, {"Flag": "", "Language": "fr"}, {"Flag": "", "Language": "vi"}],
  "Terms": [{"key": "claim", "Value": ["Claim", "Récupérer", "Nhận"]}]
})";

class ProfileTest : public enginetest::EngineTest {
 protected:
  void ResetEngine() override {
    enginetest::EngineTest::ResetEngine();
    game::GameManager::ResetForTests();
    store = std::make_unique<engine::KeyValueStore>();
    game::GameManager::SetStore(store.get());
    SetNow(2027, 3, 15, 10, 30);
    servicestest::TestAnalytics().Clear();
    game::ItemManager::ListItemUIShowing().clear();
    game::ItemManager::SetSkinUnlock({});
    game::TimeCountManager::listTimeCount().clear();
    game::LocalizeManager::SetSource([] { return std::optional<std::string>(kSmallDatabase); });
  }
  void TearDown() override {
    enginetest::EngineTest::TearDown();
    game::GameManager::SetStore(nullptr);
    game::GameManager::SetClock({});
  }
  /// Sets the game clock to a local date and time.
  void SetNow(int year, int month, int day, int hour = 12, int minute = 0) {
    now = game::DateTime::FromParts(year, month, day, hour, minute);
    game::GameManager::SetClock([this] { return now; });
  }
  /// Loads the record as a start of the app does.
  static game::DataSaveModule& Start() {
    game::GameManager::LoadSaveData();
    return game::GameManager::dataSave();
  }
  /// A new run of the app on the same store: the record is read again from the stored text.
  game::DataSaveModule& Restart() {
    game::GameManager::ResetForTests();
    game::GameManager::SetStore(store.get());
    game::GameManager::SetClock([this] { return now; });
    return Start();
  }

  std::unique_ptr<engine::KeyValueStore> store;
  game::DateTime now;
};

}  // namespace profiletest
