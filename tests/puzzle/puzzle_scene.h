#pragma once
// PuzzleScene: a headless game scene for the puzzle's flows — the game-scene controller with every spawner copying
// the shipped templates, the level flow, undo, tap dispatch, a fall-out zone, and the game's own stage builder
// reading the fixture level files of tests/puzzle/fixtures/ in place of the shipped stages.

#include "game/services/remote_config_manager.h"
#include "tests/services/analytics_capture.h"
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/resource_text.h"
#include "game/stage_builder/load_data_base.h"
#include "game/level_format/position_key.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/board_check.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_builder_base.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_timer_link.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/puzzle_spawners.h"
#include "game/puzzle/puzzle_templates.h"
#include "game/puzzle/effect_blur.h"
#include "game/boosters/game_in_booster.h"
#include "game/boosters/magic_ticket.h"
#include "game/boosters/nail_pull_feature.h"
#include "game/play_support/game_monitor.h"
#include "game/profile/daily_quest_manager.h"
#include "game/profile/game_manager.h"
#include "game/puzzle/level_end_screens.h"
#include "game/seams/game_hud.h"
#include "game/puzzle/saved_level.h"
#include "game/frontend/popup_manager.h"
#include "game/frontend/popup_setting.h"
#include "game/frontend/sound_manager.h"
#include "game/puzzle/slot_board_item.h"
#include "game/puzzle/slot_item.h"
#include "tests/puzzle/puzzle_test.h"

namespace puzzletest {

inline std::string FixtureText(const std::string& name) {
  std::ifstream in(std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/puzzle/fixtures/" + name + ".txt",
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The level whose win shows the rating prompt instead of the interstitial (the remote `rate_config.level_show`).
inline void SetRateLevel(int level) {
  game::GeneralConfigModule config = game::RemoteConfigManager::General_Config();
  config.rate_config.level_show = level;
  game::RemoteConfigManager::SetGeneralConfigForTests(config);
}

class PuzzleScene : public PuzzleTest {
 protected:
  game::ControllerWexo* controller = nullptr;
  game::LevelController* flow = nullptr;
  game::ControllPlayGame* play = nullptr;
  game::BackFeature* back = nullptr;
  /// (level, stage) → fixture file name.
  std::map<std::pair<int, int>, std::string> stageFiles;
  game::LoadDataBase* builder = nullptr;

  game::LevelBuilderBase* Builder() const { return builder; }
  void SetStage(int level, int stage, const std::string& name) {
    stageFiles[{level, stage}] = name;
  }
  /// Stages built so far.
  int Loads() const {
    return servicestest::TestAnalytics().Count("level_start");
  }
  /// Fixture file of the stage built last.
  std::string LastLoaded() const {
    for (const auto& [key, name] : stageFiles)
      if (StagePath(key) == builder->loadedPath) return name;
    return "";
  }
  static std::string StagePath(std::pair<int, int> key) {
    return key.second == 1 ? game::JsonReadLevelConfig::DifficultPath(key.first)
                           : game::JsonReadLevelConfig::EasyPath(key.first);
  }

  void Reset() override {
    PuzzleTest::Reset();
    game::SavedLevel::level = 1;
    SetRateLevel(0);
    servicestest::TestAnalytics().Clear();
    // Today's quests start fresh, as after a day roll.
    game::GameManager::dataSave().DailyQuests = game::DailyQuestManager::DefaultQuests();
    game::LevelEndScreens::Instance() = game::LevelEndScreens{};
    game::GameHud::Instance() = game::GameHud{};
    game::GameMonitor::Instance().TimeTotalSpendBeforePause = 0;
    game::GameInBooster::Instance().Hide();
    game::GameInBooster::ActionBooster = nullptr;
    game::NailPullFeature::Instance().check = false;
    game::MagicTicket::Close();
    game::MagicTicket::DisableAction().Clear();
    game::SoundManager::Instance().played.clear();
    game::Nail_Item::checkchungdestroy = 0;
    game::LevelTimerLink::SetEndTime({});
    game::ResourceText::SetLoader({});
  }

  /// Builds the scene; the first stage loads in the first frame (ControllPlayGame's start) and is pinned 0.15 s
  /// later. `stages` maps (level, stage) to fixture files.
  void Open(std::map<std::pair<int, int>, std::string> stages) {
    game::PuzzleTemplates::RegisterAll();
    engine::World::Instance().BeginBuild();
    engine::GameObject* home = engine::GameObject::Create("ControllerWexo");
    controller = home->AddComponent<game::ControllerWexo>();
    game::PuzzleTemplates::AddSpawners(*engine::GameObject::Create("Spawners"));
    engine::GameObject* flowObject = engine::GameObject::Create("LevelController");
    flow = flowObject->AddComponent<game::LevelController>();
    flow->MainLevelSetupCreateMap = engine::GameObject::Create("MainLevelSetupCreateMap")->transform();
    back = engine::GameObject::Create("BackFeature")->AddComponent<game::BackFeature>();
    stageFiles = std::move(stages);
    game::ResourceText::SetLoader([this](std::string_view path) -> std::optional<std::string> {
      for (const auto& [key, name] : stageFiles)
        if (StagePath(key) == path) return FixtureText(name);
      return std::nullopt;
    });
    builder = engine::GameObject::Create("LoadDataBase")->AddComponent<game::LoadDataBase>();
    engine::GameObject* zone = engine::GameObject::Create("BoardCheck");
    zone->transform()->SetPosition({0, -10, 0});
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->SetSize({60, 2});
    box->SetIsTrigger(true);
    zone->AddComponent<game::BoardCheck>();
    play = engine::GameObject::Create("ControllPlayGame")->AddComponent<game::ControllPlayGame>();
    engine::World::Instance().EndBuild();
    Frames(1);  // scene start: the first stage is placed
    Seconds(0.2);  // and pinned
  }

  game::RootLevel& root() { return *controller->rootlevel; }
  /// Runs frames until `done` holds or `seconds` of game time have passed.
  static bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (!done() && engine::Time::time() < end) engine::Loop::RunFrame();
    return done();
  }
  game::Nail_Item* NailAt(float x, float y) { return root().litsnail_mydictionary.Find(game::PositionKey(engine::Vector3{x, y, 0})); }
  game::Slot_Item* HoleAt(float x, float y) { return root().litsslot_mydictionary.Find(game::PositionKey(engine::Vector3{x, y, 0})); }
  game::Board_Item* Board(size_t i) { return root().listboard.at(i); }
  /// A tap at a world point, as the player's finger gives it.
  void Tap(float x, float y) { play->TapWorld({x, y}); }
  static int Enabled(const game::Nail_Item* n) {
    int e = 0;
    for (game::Slot_board_Item* s : n->listSlotBoardItem) e += s->hingeJointInSlot && s->hingeJointInSlot->enabled();
    return e;
  }
};

}  // namespace puzzletest
