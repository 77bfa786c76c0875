// A 30-board stage built by the game's stage builder from the shipped templates: the warm reload (ClearRoot,
// placing every entry, pinning and layers) and one frame of play (logic and physics), with the count of scene
// objects a warm reload makes (the goal is none).

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/resources/resources.h"
#include "engine/routine/routines.h"
#include "game/puzzle/json_read_level_config.h"
#include "game/puzzle/level_remote_settings.h"
#include "game/stage_builder/load_data_base.h"
#include "game/puzzle/resource_text.h"
#include "game/puzzle/back_feature.h"
#include "game/puzzle/board_check.h"
#include "game/puzzle/controll_play_game.h"
#include "game/puzzle/controller_wexo.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/puzzle_templates.h"

namespace {

// 30 bars on three layers in a 5 x 6 grid, each held by two screws, and a few empty holes.
std::string Stage() {
  std::string text;
  auto xyz = [](float x, float y, float z) {
    return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"z\":" + std::to_string(z) + "}";
  };
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 5; ++c) {
      float x = -6.0f + 3.0f * static_cast<float>(c), y = -6.0f + 2.2f * static_cast<float>(r);
      int layer = (r + c) % 3;
      text += "board:bar~~{\"pos\":" + xyz(x, y, 0) + ",\"scale\":" + xyz(1, 1, 1) + ",\"rot\":" + xyz(0, 0, 0) +
              ",\"layer\":" + std::to_string(layer) + "}||";
      for (float dx : {-1.2f, 1.2f}) {
        text += "slot:s~~{\"pos\":" + xyz(x + dx, y, 0) + ",\"scale\":" + xyz(1, 1, 1) + ",\"hasNail\":true}||";
        text += "savable:nail~~{\"pos\":" + xyz(x + dx, y, 0) + ",\"scale\":" + xyz(0.6f, 0.6f, 1) + "}||";
      }
    }
  for (int i = 0; i < 6; ++i)
    text += "slot:s~~{\"pos\":" + xyz(-7.5f + 3.0f * static_cast<float>(i), 7, 0) + ",\"scale\":" + xyz(1, 1, 1) + "}||";
  return text;
}

struct Scene {
  game::ControllerWexo* controller = nullptr;
  game::LevelController* flow = nullptr;
  game::LoadDataBase* builder = nullptr;

  Scene() {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Time::SetClockMode(engine::ClockMode::Virtual);
    game::PuzzleTemplates::RegisterAll();
    static const std::string stage = Stage();
    game::ResourceText::SetLoader([](std::string_view path) -> std::optional<std::string> {
      if (path.rfind("Wexo\\Level\\", 0) == 0) return stage;
      return engine::Resources::LoadText(path);
    });
    controller = engine::GameObject::Create("ControllerWexo")->AddComponent<game::ControllerWexo>();
    engine::GameObject::Create("ControllPlayGame")->AddComponent<game::ControllPlayGame>();
    game::PuzzleTemplates::AddSpawners(*engine::GameObject::Create("Spawners"));
    flow = engine::GameObject::Create("LevelController")->AddComponent<game::LevelController>();
    flow->MainLevelSetupCreateMap = engine::GameObject::Create("MainLevelSetupCreateMap")->transform();
    engine::GameObject::Create("BackFeature")->AddComponent<game::BackFeature>();
    engine::GameObject* zone = engine::GameObject::Create("BoardCheck");
    zone->transform()->SetPosition({0, -12, 0});
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->SetSize({60, 2});
    box->SetIsTrigger(true);
    zone->AddComponent<game::BoardCheck>();
    auto* catalogue = engine::GameObject::Create("JsonReadLevelConfig")->AddComponent<game::JsonReadLevelConfig>();
    catalogue->Setup(R"({"levelConfig":[{"level":1,"step2Time":100}]})",
                     game::LevelRemoteSettings::Parse(
                         R"({"swap_config":[],"time_config":[],"hard_config":{"gravity":-9.81,"physicmaterial":{"friction":0.4,"bounciness":0}},"hide_levels":[],"add_20_firstlevels":{"on":true}})"));
    builder = engine::GameObject::Create("LoadDataBase")->AddComponent<game::LoadDataBase>();
    controller->SetupBoard();
    engine::Loop::RunFrame();  // the first frame starts the level, as in the game
    Reload();
  }
  ~Scene() {
    engine::World::Instance().Clear();
    game::ResourceText::SetLoader({});
  }
  // ClearRoot, build, and the pinning the builder would do 0.15 s later, done at once; then the first physics step,
  // which is where the physics engine settles the bodies that were taken out and put back (without it that work
  // piles up from one reload to the next, which a running game never does).
  void Reload() {
    flow->LoadLevel();
    engine::World::Instance().FlushDestroyed();  // the end of the frame: the boards' old joints go
    engine::Routines::Stop(builder->CoroutineCycleGame);
    builder->CreatePhysic2dforboard();
    builder->ActivePhysic2dforboard();
    engine::Physics2D::Simulate(engine::Time::fixedDeltaTime);
  }
};

void BM_WarmReload30Boards(benchmark::State& state) {
  Scene scene;
  scene.Reload();  // warm-up: every pool holds what the stage needs
  const size_t before = engine::World::Instance().ObjectCount();
  for (auto _ : state) scene.Reload();
  state.counters["boards"] = static_cast<double>(scene.controller->rootlevel->listboard.size());
  state.counters["new_objects"] = static_cast<double>(engine::World::Instance().ObjectCount()) - static_cast<double>(before);
}
BENCHMARK(BM_WarmReload30Boards)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame30Boards(benchmark::State& state) {
  Scene scene;
  for (int i = 0; i < 30; ++i) engine::Loop::RunFrame();
  for (auto _ : state) engine::Loop::RunFrame();
  state.counters["boards"] = static_cast<double>(scene.controller->rootlevel->listboard.size());
}
BENCHMARK(BM_PlayFrame30Boards)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
