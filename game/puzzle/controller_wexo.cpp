/*
 * Keeps one controller alive across scene changes, with the level records and the home of the
 * pools. Awake settles which instance stays, and OnDestroy gives up the shared state only for that
 * one. The other methods start the level, raise the time event, hand out thunder materials, report
 * booster use and fill the table of board pools.
 */
#include "game/puzzle/controller_wexo.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_instance.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/routine/routines.h"
#include "game/puzzle/pools/board_spawner_set.h"
#include "game/puzzle/pools/pool_home.h"
#include "game/puzzle/level_controller.h"
#include "game/puzzle/puzzle_spawners.h"
#include "game/services/lum_analytics.h"

namespace game {

ControllerWexo* ControllerWexo::get_Instance() {
  return engine::SceneInstance::Find(s_instance, engine::SceneLookup::kIncludeInactive);
}

engine::Event<int>& ControllerWexo::TimeEvent() {
  static engine::Event<int> e;
  return e;
}

void ControllerWexo::Awake() {
  // A later copy removes itself before touching shared state. An instance already marked for
  // destruction does not count, so a new one can take over from it.
  if (s_instance && s_instance != this && !s_instance->destroyPending()) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  s_instance = this;
  // The root is kept, because a surviving child would still go down with its parent.
  gameObject()->transform()->root()->gameObject()->DontDestroyOnLoad();
  PoolHome::Set(transform());
  if (!rootlevel) rootlevel = std::make_unique<RootLevel>();
}

void ControllerWexo::OnDestroy() {
  // A rejected copy also gets here, and must not clear the home of the instance in use.
  if (s_instance == this) {
    s_instance = nullptr;
    PoolHome::Set(nullptr);
  }
}

NailSpawner* ControllerWexo::nailSpawner() const { return NailSpawner::get_Instance(); }

void ControllerWexo::StartLevel() {
  if (LevelController* lc = LevelController::get_Instance()) lc->StartGame();
}

void ControllerWexo::TimeRemotetoController(int a) { TimeEvent().Raise(a); }

std::shared_ptr<engine::Material> ControllerWexo::GetMaterinalThunder() {
  if (materialsthunder.empty()) {
    // No scene materials: one dissolve material of our own keeps the effect working.
    auto m = engine::Material::Create("Thunder");
    m->SetFloat("_DissoleAmount", 1);
    materialsthunder.push_back(m);
  }
  indexMaterialThunder += 1;
  // The index moves on before it is used: with three materials and a start of 0, the order is 1,
  // 2, 0. With a single one it wraps back to 0 each time.
  if (indexMaterialThunder >= static_cast<int>(materialsthunder.size())) indexMaterialThunder = 0;
  return materialsthunder[static_cast<size_t>(indexMaterialThunder)];
}

void ControllerWexo::DelayckResourceSpend(const std::string& NameBooster, const std::string& reason) {
  // The strings are captured by value because the caller's may be gone after 0.15 seconds. The
  // level number is read when the call fires.
  engine::Routines::Invoke(this, 0.15f, [NameBooster, reason] {
    int level = LevelController::LevelIDInt();
    LumAnalytics::TrackResourceSpend(level, "", NameBooster, "1", "0", "PopupBooster", reason);
  });
}

void ControllerWexo::SetupBoard() { BoardSpawnerSet<Board_Item>::FillTable(spawnerDictionary); }

}  // namespace game
