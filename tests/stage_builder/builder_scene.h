/*
 * Gives each test a complete game scene that runs without a window, and hands out pointers to the
 * parts a test drives. Setup clears state left by an earlier test, registers the templates, plugs
 * in a text loader, a counting timer and a fixed clock, then creates the components and sets up
 * the board last. A test puts level texts in `files`, asks the builder or the level flow for a
 * stage, and advances frames by hand, because pinning happens some frames after the load. Teardown
 * takes the hooks out again, since the loader and the timer belong to the fixture object that is
 * about to go.
 */
#pragma once
// BuilderScene: a headless game scene for builder tests — the game-scene controller, every spawner with small
// templates of its items, the level flow, the catalogue and the builder — with level texts served from memory.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/loop.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/prefabs.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routines.h"
#include "engine/tween/tweens.h"
#include "game/puzzle/pools/board_spawner_set.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/level_remote_settings.h"
#include "game/stage_builder/load_data_base.h"
#include "game/puzzle/resource_text.h"
#include "tests/services/analytics_capture.h"
#include "game/profile/date_time.h"
#include "game/profile/game_manager.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/board_shapes.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/level_timer_link.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/puzzle_spawners.h"
#include "game/seams/game_hud.h"
#include "game/play_support/game_monitor.h"
#include "game/play_support/hard_support.h"
#include "game/puzzle/saved_level.h"
#include "game/puzzle/slot_board_item.h"
#include "game/puzzle/slot_item.h"
#include "tests/support/test_support.h"

namespace buildertest {

/// A level timer that only counts what the builder asks of it.
class CountingTimer : public game::LevelTimerLink::Api {
 public:
  // The tests read `resets` as the number of stages that finished loading. Text resets are counted
  // apart because preparing a stage raises that count on its own.
  int resets = 0, textResets = 0;
  void Pause() override {}
  void Resume() override {}
  void Reset() override { ++resets; }
  void ResetTextTime() override { ++textResets; }
  // The callback is dropped, so this timer can never end a level while a test runs frames.
  void SetEndTime(std::function<void()>) override {}
  void Stop() override {}
};

// The child's name matters: the lock template below finds its renderer through it.
inline void AddSprite(engine::GameObject& parent, const char* name, int order = 0) {
  auto* g = engine::GameObject::Create(name, parent.transform());
  g->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
}

/// A 4 by 1 bar centred on its origin, with the four anchor corners its rectangle test reads.
inline void BuildBar(engine::GameObject& g) {
  g.SetTag("Board");
  // Kinematic, so gravity does not move the board before the builder has pinned it.
  g.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  // The corners run counterclockwise from the lower left, so index 1 is the lower right and index
  // 2 the upper right. Tests read the outline by these indices.
  g.AddComponent<engine::PolygonCollider2D>()->SetPoints({{-2, -0.5f}, {2, -0.5f}, {2, 0.5f}, {-2, 0.5f}});
  AddSprite(g, "spritemain");
  // The anchors are created in the same order as the outline corners, so an index means the same
  // corner in both.
  auto* anchors = engine::GameObject::Create("anchors", g.transform());
  for (engine::Vector3 p : {engine::Vector3{-2, -0.5f, 0}, engine::Vector3{2, -0.5f, 0}, engine::Vector3{2, 0.5f, 0},
                            engine::Vector3{-2, 0.5f, 0}})
    engine::GameObject::Create("anchor", anchors->transform())->transform()->SetLocalPosition(p);
  game::BoardShapes::Add(g, "barBoard");
}

// Every setup calls this, but the static flag lets the registration run once per process. The
// templates therefore have to outlast the engine reset between tests.
inline void RegisterTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Prefabs::Register("fixture_bar", BuildBar);
  engine::Prefabs::Register("fixture_nail", [](engine::GameObject& g) {
    g.SetTag("Nail");
    // This is just the template's layer; once a nail is pinned, the tests expect it on a layer
    // from 10 to 30.
    g.SetLayer(6);
    g.AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
    // The head is one sorting step above the foot, so it is drawn over it.
    AddSprite(g, "head", 50);
    AddSprite(g, "foot", 49);
    // The item component is added after the collider and the sprites, so they are already there
    // whenever it looks for them.
    g.AddComponent<game::Nail_Item>();
  });
  engine::Prefabs::Register("fixture_slot", [](engine::GameObject& g) {
    g.SetTag("Slot");
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.25f);
    // A trigger reports contact without pushing, so a hole does not block a board that passes over
    // it.
    c->SetIsTrigger(true);
    AddSprite(g, "sprite", 2);
    g.AddComponent<game::Slot_Item>();
  });
  engine::Prefabs::Register("fixture_slot_board", [](engine::GameObject& g) {
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.15f);
    c->SetIsTrigger(true);
    auto* mask = engine::GameObject::Create("mask", g.transform());
    mask->AddComponent<engine::SpriteMask>();
    AddSprite(g, "border");
    g.AddComponent<game::Slot_board_Item>();
  });
  engine::Prefabs::Register("fixture_lock", [](engine::GameObject& g) {
    AddSprite(g, "sprite");
    auto* lock = g.AddComponent<game::Lock_Item>();
    // The result of the search is used without a check, so the name here must stay the same as the
    // one given to the sprite child above.
    lock->spriteRenderer = g.transform()->Find("sprite")->gameObject()->GetComponent<engine::SpriteRenderer>();
  });
  engine::Prefabs::Register("fixture_key_new", [](engine::GameObject& g) {
    AddSprite(g, "sprite");
    g.AddComponent<game::KeyNew_Item>();
  });
  engine::Prefabs::Register("fixture_key", [](engine::GameObject& g) {
    AddSprite(g, "sprite");
    g.AddComponent<game::Key_Item>();
  });
  engine::Prefabs::Register("fixture_ad", [](engine::GameObject& g) {
    AddSprite(g, "sprite");
    g.AddComponent<game::Ad_Item>();
  });
  engine::Prefabs::Register("fixture_bg", [](engine::GameObject& g) { g.AddComponent<game::Bg_Item>(); });
  engine::Prefabs::Register("fixture_boom", [](engine::GameObject& g) { g.AddComponent<game::Boom_Item>(); });
  engine::Prefabs::Register("fixture_boom_board", [](engine::GameObject& g) { g.AddComponent<game::BoomBoardItem>(); });
}

// Binary mode keeps the line breaks of the fixture as they are, and they matter because they
// affect which entries are read. A missing file gives an empty string rather than an error, so
// callers assert that the text is not empty.
inline std::string FixtureText(const std::string& file) {
  std::ifstream in(std::string(SCREWFALL_SOURCE_RESOURCES) + "/../tests/stage_builder/fixtures/" + file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A derived fixture can override MakeSpawners to use other templates. Setup runs after
// construction, so its virtual call reaches that override.
class BuilderScene : public ::testing::Test {
 protected:
  /// Level texts by resource path.
  std::map<std::string, std::string> files;
  // Setup fills these pointers; the fixture does not delete what they point to.
  game::ControllerWexo* controller = nullptr;
  game::LevelController* flow = nullptr;
  game::LoadDataBase* builder = nullptr;
  game::JsonReadLevelConfig* catalogue = nullptr;
  engine::Transform* mainParent = nullptr;
  CountingTimer timer;

  // The controller and the spawners come before the level flow, the catalogue and the builder, and
  // SetupBoard runs when all of them exist.
  void SetUp() override {
    Reset();
    RegisterTemplates();
    // The map is searched at the time of each load, so a test can replace a text between two
    // loads. A path that is not in the map counts as a missing file, which sends the builder to
    // its random-level fallback.
    game::ResourceText::SetLoader([this](std::string_view path) -> std::optional<std::string> {
      auto it = files.find(std::string(path));
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
    game::LevelTimerLink::Plug(&timer);
    // A fixed clock lets a test compare the recorded start of the match with a constant.
    game::GameManager::SetClock([] { return game::DateTime::FromParts(2026, 3, 14, 9, 26, 53); });

    auto* home = engine::GameObject::Create("ControllerWexo");
    controller = home->AddComponent<game::ControllerWexo>();
    MakeSpawners(*engine::GameObject::Create("Spawners"));

    auto* flowObject = engine::GameObject::Create("LevelController");
    flow = flowObject->AddComponent<game::LevelController>();
    mainParent = engine::GameObject::Create("MainLevelSetupCreateMap")->transform();
    flow->MainLevelSetupCreateMap = mainParent;
    engine::GameObject::Create("BackFeature")->AddComponent<game::BackFeature>();

    // The catalogue with neutral settings: no hidden levels, no swaps.
    catalogue = engine::GameObject::Create("JsonReadLevelConfig")->AddComponent<game::JsonReadLevelConfig>();
    catalogue->Setup(R"({"levelConfig":[{"level":1,"step2Time":100}]})",
                     game::LevelRemoteSettings::Parse(
                         R"({"swap_config":[],"time_config":[],"hard_config":{"gravity":-9.81,"physicmaterial":{"friction":0.4,"bounciness":0}},"hide_levels":[],"add_20_firstlevels":{"on":true}})"));

    builder = engine::GameObject::Create("LoadDataBase")->AddComponent<game::LoadDataBase>();
    controller->SetupBoard();
  }
  // The timer and the loader's captured pointer both refer to this object, so neither may stay
  // plugged in after the test.
  void TearDown() override {
    game::LevelTimerLink::Unplug(&timer);
    Reset();
    game::ResourceText::SetLoader({});
    game::GameManager::SetClock({});
  }
  // Runs before and after each test. Besides the engine it puts back process-wide values, which
  // would otherwise carry over because the tests share one process.
  void Reset() {
    testsupport::ResetEngine();
    game::SavedLevel::level = 1;
    servicestest::TestAnalytics().Clear();
    game::GameHud::Instance() = game::GameHud{};
    game::GameMonitor::Instance().start_match_utc = {};
    game::GameMonitor::Instance().TimeTotalSpendBeforePause = 0;
    game::Nail_Item::checkchungdestroy = 0;
    game::JsonReadLevelConfig::SetStageSource({});
  }
  /// Every spawner, copying the small templates of this file (boards of kind "bar" only).
  virtual void MakeSpawners(engine::GameObject& spawners) {
    Spawner<game::NailSpawner>(spawners, "fixture_nail");
    Spawner<game::slot_Spawner>(spawners, "fixture_slot");
    Spawner<game::slotboard_Spawn>(spawners, "fixture_slot_board");
    Spawner<game::LockSpawner>(spawners, "fixture_lock");
    Spawner<game::KeyNewItemSpawner>(spawners, "fixture_key_new");
    Spawner<game::KeySpawner>(spawners, "fixture_key");
    Spawner<game::Ad_Spawner>(spawners, "fixture_ad");
    Spawner<game::bg_Spawner>(spawners, "fixture_bg");
    Spawner<game::BoomSpawner>(spawners, "fixture_boom");
    Spawner<game::BoomBoardSpawner>(spawners, "fixture_boom_board");
    using Boards = game::BoardSpawnerSet<game::Board_Item>;
    // All board spawners are added, but just the bar gets a template here. It must be set after
    // this call, which creates the spawner that the next line fetches.
    Boards::AddAll(spawners);
    Boards::BarSpawner::get_Instance()->_poolItemPrefab = "fixture_bar";
  }
  // The prefab name is set after the component is added, so a spawner must not need it while it is
  // being added.
  template <class S>
  static void Spawner(engine::GameObject& host, const char* prefab) {
    host.AddComponent<S>()->_poolItemPrefab = prefab;
  }
  // A frame is 1/60 s of game time, so 8 frames make about 0.133 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Loop::RunFrame();
  }
  game::RootLevel& root() { return *controller->rootlevel; }

  /// Builds the current stage of `level` and lets the delayed pinning run.
  void BuildAndPin(int level) {
    // Pinning waits 0.15 s; 12 frames are 0.2 s, which leaves a small margin.
    builder->LoadLevelGame(level);
    Frames(12);
  }
  // A key is the position written with two decimals, such as "(1.50, 1.00, 0.00)". Tests expect
  // null when nothing stands there.
  game::Nail_Item* NailAt(const std::string& key) { return root().litsnail_mydictionary.Find(key); }
  game::Slot_Item* HoleAt(const std::string& key) { return root().litsslot_mydictionary.Find(key); }
};

}  // namespace buildertest
