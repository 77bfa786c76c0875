#pragma once
// PuzzleScene: a headless game scene for the puzzle's flows — the game-scene controller with every spawner copying
// the shipped templates, the level flow, undo, tap dispatch, a fall-out zone, and a small stage builder that reads
// the fixture level files of tests/puzzle/fixtures/ and pins them as the game's builder does (0.56 square, shape
// test, board hole, hinge joint leaning 0.02 towards x = 0, layers, physics on after 0.15 s).

#include "game/services/remote_config_manager.h"
#include "tests/services/analytics_capture.h"
#include <gtest/gtest.h>

#include <fstream>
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
#include "game/level/json_read_level_config.h"
#include "game/level/level_text.h"
#include "game/level/resource_text.h"
#ifdef PUZZLE_REAL_BUILDER
#include "game/level/load_data_base.h"
#endif
#include "game/level/position_key.h"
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
#include "game/puzzle/seams/effect_blur.h"
#include "game/puzzle/seams/game_hud.h"
#include "game/puzzle/seams/game_in_booster.h"
#include "game/puzzle/seams/game_monitor.h"
#include "game/puzzle/seams/level_end_screens.h"
#include "game/puzzle/seams/level_reward_sink.h"
#include "game/puzzle/seams/magic_ticket.h"
#include "game/puzzle/seams/nail_pull_feature.h"
#include "game/puzzle/seams/puzzle_popups.h"
#include "game/puzzle/seams/saved_level.h"
#include "game/puzzle/seams/sound_manager.h"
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

/// The stage builder of the fixture scene: stage files come from tests/puzzle/fixtures/ by (level, stage).
/// The level whose win shows the rating prompt instead of the interstitial (the remote `rate_config.level_show`).
inline void SetRateLevel(int level) {
  game::GeneralConfigModule config = game::RemoteConfigManager::General_Config();
  config.rate_config.level_show = level;
  game::RemoteConfigManager::SetGeneralConfigForTests(config);
}

class FixtureBuilder : public game::LevelBuilderBase {
 public:
  /// (level, LevelDifficule) → fixture file name.
  std::map<std::pair<int, int>, std::string> stages;
  int loads = 0;
  std::vector<std::string> loaded;

  void LoadLevelGame(int level) override {
    ++loads;
    game::LevelController* lc = game::LevelController::get_Instance();
    game::ControllerWexo* cw = game::ControllerWexo::get_Instance();
    game::Nail_Item::checkchungdestroy = 0;
    game::LevelTimerLink::ResetTextTime();
    lc->NumberBoardDestroy = 0;
    if (game::BackFeature* back = game::BackFeature::get_Instance()) back->ClearForStage();
    cw->nailLayerController.FindnewTypeNail = false;
    const std::string name = stages[{level, lc->LevelDifficule}];
    loaded.push_back(name);
    for (const game::LevelEntry& e : game::LevelText::Decode(FixtureText(name), name)) Place(e);
    game::LevelTimerLink::Reset();
    lc->totalWood = (lc->LevelDifficule == 1 ? lc->totalWood : 0) + static_cast<int>(root().listboard.size());
    cw->nailLayerController.SetupLayerBoard();
    cw->nailLayerController.SetupLayer();
    engine::Routines::Invoke(this, 0.15f, [this] {
      for (game::Nail_Item* n : root().litsnail_mydictionary.Values()) Pin(n);
      for (const game::Nail& h : std::vector<game::Nail>(root().listHiddenNail)) PinHidden(h);
      game::ControllerWexo::get_Instance()->nailLayerController.Sapxeplaithutu();
      for (game::Board_Item* b : root().listboard) b->SetupRb();
    });
  }

  static game::RootLevel& root() { return *game::ControllerWexo::get_Instance()->rootlevel; }

 private:
  engine::Transform* Parent() const { return game::LevelController::get_Instance()->MainLevelSetupCreateMap; }

  void Place(const game::LevelEntry& e) {
    using K = game::LevelEntryKind;
    game::ControllerWexo* cw = game::ControllerWexo::get_Instance();
    if (e.kind == K::Board) {
      const auto& r = std::get<game::Board>(e.record);
      game::Board_Item* b = cw->spawnerDictionary.at(e.name)->Get();
      b->boardinfomation = r;
      b->transform()->SetPosition({r.pos.x, r.pos.y, 0});
      b->transform()->SetEulerAngles(r.rot.ToVector3());
      b->transform()->SetParent(Parent(), true);
      b->transform()->SetLocalScale(r.scale.ToVector3());
      if (b->spritemain) b->spritemain->sortingOrder = r.layer + 5;
      b->gameObject()->SetLayer(r.layer + 7);
      NoteBoardLayer(r.layer + 7);
      root().listboard.push_back(b);
    } else if (e.kind == K::Slot) {
      const auto& r = std::get<game::Slot>(e.record);
      game::Slot_Item* s = game::slot_Spawner::get_Instance()->_pool.Get();
      s->transform()->SetPosition(r.pos.ToVector3());
      s->transform()->SetEulerAngles(r.rot.ToVector3());
      s->transform()->SetParent(Parent(), true);
      s->transform()->SetLocalScale(r.scale.ToVector3());
      s->hasNail = r.hasNail;
      s->hasLock = r.hasLock;
      s->hasLockAds = r.hasLockAds;
      s->slotinfomation = r;
      root().AddSlot(s);
      if (r.hasNail) root().Findsnailforslot(s);
    } else if (e.kind == K::Nail) {
      const auto& r = std::get<game::Nail>(e.record);
      game::Nail_Item* n = game::NailSpawner::get_Instance()->_pool.Get();
      n->nail = r;
      n->transform()->SetLocalScale(r.DrawnScale());
      n->transform()->SetPosition(r.pos.ToVector3());
      n->transform()->SetEulerAngles(r.rot.ToVector3());
      root().Findslotfornail(n);
      root().AddNail(n);
    } else if (e.kind == K::HiddenNail) {
      root().listHiddenNail.push_back(std::get<game::Nail>(e.record));
    }
  }

  game::Slot_board_Item* Cut(game::Board_Item* b, engine::Vector3 at, const game::XYZ& nailScale) {
    game::Slot_board_Item* h = game::slotboard_Spawn::get_Instance()->_pool.Get();
    h->boardItemParent = b;
    h->transform()->SetPosition(at);
    h->transform()->SetParent(b->transform(), true);
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    h->transform()->SetLocalScale({nailScale.x / safe(b->boardinfomation.scale.x) * 1.7f,
                                   nailScale.x / safe(b->boardinfomation.scale.y) * 1.7f, nailScale.z * 1.7f});
    h->transform()->SetLocalRotation(engine::Quaternion::Identity());
    b->AddSlotforBoard(h);
    return h;
  }

  void Pin(game::Nail_Item* n) {
    layerboard.clear();
    const engine::Vector3 at = n->transform()->position();
    std::vector<game::Board_Item*> seen;
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(at, {0.56f, 0.56f}, 0)) {
      if (!c->gameObject()->CompareTag("Board")) continue;
      auto* b = c->gameObject()->GetComponent<game::Board_Item>();
      if (!b || std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
      seen.push_back(b);
      b->listnail.push_back(n);
      if (!b->Define_intersection(at)) continue;
      game::Slot_board_Item* h = Cut(b, at, n->nail.scale);
      engine::Vector2 local = b->transform()->InverseTransformPoint(at);
      float offset = b->transform()->position().x <= 0 ? 0.02f : -0.02f;
      h->hingeJointInSlot = b->AddHingeJoint({local.x + offset, local.y}, true);
      n->AddListSlot(h);
      h->SetMaskInSlotBool();
      layerboard.push_back(b->gameObject()->layer() - 7);
    }
    n->gameObject()->SetLayer(game::ControllerWexo::get_Instance()->nailLayerController.InputNumber(layerboard, n));
  }

  void PinHidden(const game::Nail& r) {
    const engine::Vector3 at = r.pos.ToVector3();
    for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(at, {0.56f, 0.56f}, 0)) {
      if (!c->gameObject()->CompareTag("Board")) continue;
      auto* b = c->gameObject()->GetComponent<game::Board_Item>();
      if (!b || !b->Define_intersection(at)) continue;
      game::Slot_board_Item* h = Cut(b, at, r.scale);
      h->hingeJointInSlot = b->AddHingeJoint(b->transform()->InverseTransformPoint(at), false);
    }
  }
};

class PuzzleScene : public PuzzleTest {
 protected:
  game::ControllerWexo* controller = nullptr;
  game::LevelController* flow = nullptr;
  game::ControllPlayGame* play = nullptr;
  game::BackFeature* back = nullptr;
  /// (level, stage) → fixture file name.
  std::map<std::pair<int, int>, std::string> stageFiles;
#ifdef PUZZLE_REAL_BUILDER
  game::LoadDataBase* builder = nullptr;
#else
  FixtureBuilder* builder = nullptr;
#endif

  game::LevelBuilderBase* Builder() const { return builder; }
  void SetStage(int level, int stage, const std::string& name) {
    stageFiles[{level, stage}] = name;
#ifndef PUZZLE_REAL_BUILDER
    builder->stages[{level, stage}] = name;
#endif
  }
  /// Stages built so far.
  int Loads() const {
#ifdef PUZZLE_REAL_BUILDER
    return servicestest::TestAnalytics().Count("level_start");
#else
    return builder->loads;
#endif
  }
  /// Fixture file of the stage built last.
  std::string LastLoaded() const {
#ifdef PUZZLE_REAL_BUILDER
    for (const auto& [key, name] : stageFiles)
      if (StagePath(key) == builder->loadedPath) return name;
    return "";
#else
    return builder->loaded.empty() ? "" : builder->loaded.back();
#endif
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
    game::LevelRewardSink::Instance() = game::LevelRewardSink{};
    game::LevelEndScreens::Instance() = game::LevelEndScreens{};
    game::GameHud::Instance() = game::GameHud{};
    game::GameMonitor::Instance() = game::GameMonitor{};
    game::GameInBooster::Instance() = game::GameInBooster{};
    game::NailPullFeature::Instance().check = false;
    game::MagicTicket::checkactive = 0;
    game::MagicTicket::DisableAction().Clear();
    game::SoundManager::Instance().played.clear();
    game::PuzzlePopups::Reset();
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
#ifdef PUZZLE_REAL_BUILDER
    game::ResourceText::SetLoader([this](std::string_view path) -> std::optional<std::string> {
      for (const auto& [key, name] : stageFiles)
        if (StagePath(key) == path) return FixtureText(name);
      return std::nullopt;
    });
    builder = engine::GameObject::Create("LoadDataBase")->AddComponent<game::LoadDataBase>();
#else
    builder = engine::GameObject::Create("LoadDataBase")->AddComponent<FixtureBuilder>();
    builder->stages = stageFiles;
#endif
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
