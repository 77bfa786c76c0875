#pragma once
// BoosterScene: the puzzle's headless game scene with a wallet on an in-memory store and the four booster buttons,
// the hammer and the play monitor; the booster and ticket popups run detached (no layout), with their full logic.

#include <algorithm>
#include <memory>

#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "game/boosters/button_function_back.h"
#include "game/boosters/button_function_hammer.h"
#include "game/boosters/button_function_nail_pull.h"
#include "game/boosters/button_function_replay.h"
#include "game/boosters/game_in_booster.h"
#include "game/boosters/hammer.h"
#include "game/boosters/magic_ticket.h"
#include "game/boosters/nail_pull_feature.h"
#include "game/purchase_link/product_purchase.h"
#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"
#include "game/play_support/game_monitor.h"
#include "game/play_support/hard_support.h"
#include "tests/puzzle/puzzle_scene.h"

namespace boosterstest {

class BoosterScene : public puzzletest::PuzzleScene {
 protected:
  std::unique_ptr<engine::KeyValueStore> store;
  game::ButtonFunctionBack* undo = nullptr;
  game::ButtonFunctionHammer* hammerButton = nullptr;
  game::ButtonFunctionNailPull* pull = nullptr;
  game::ButtonFunctionReplay* replay = nullptr;
  game::Hammer* hammer = nullptr;
  game::GameMonitor* monitor = nullptr;

  void Reset() override {
    PuzzleScene::Reset();
    game::GameManager::ResetForTests();
    store = std::make_unique<engine::KeyValueStore>();
    game::GameManager::SetStore(store.get());
    game::GameManager::LoadSaveData();
    game::ItemManager::Bind();
    game::HardSupport::timescale = game::HardSupport::thunderscale = 0;
    game::GameInBooster::UsedBooster = 0;
    game::GameInBooster::NameBooster.clear();
    game::MagicTicket::checkoption = game::MagicTicket::kMagicPage;
  }
  void TearDown() override {
    PuzzleScene::TearDown();
    game::GameManager::SetStore(nullptr);
  }

  template <class T>
  T* Button(const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->AddComponent<engine::ui::Button>();
    return g->AddComponent<T>();
  }
  /// The stage of `file` with the boosters in the scene; the stage is started again so every button sees its start.
  void OpenWithBoosters(const std::string& file) {
    Open({{{1, 0}, file}, {{1, 1}, file}, {{2, 0}, file}});
    undo = Button<game::ButtonFunctionBack>("btn_undo");
    hammerButton = Button<game::ButtonFunctionHammer>("btn_hammer");
    pull = Button<game::ButtonFunctionNailPull>("btn_screw");
    replay = Button<game::ButtonFunctionReplay>("btn_replay");
    hammer = engine::GameObject::Create("Hammer")->AddComponent<game::Hammer>();
    monitor = engine::GameObject::Create("GameMonitor")->AddComponent<game::GameMonitor>();
    Frames(1);
    flow->LoadLevel();
    Seconds(0.3);
  }
  static int Magic() { return game::ItemManager::GetItemValue(game::ItemName::TICKET_MAGIC); }
  static int Silver() { return game::ItemManager::GetItemValue(game::ItemName::TICKET_SILVER); }
  static int Coins() { return game::ItemManager::GetItemValue(game::ItemName::COIN); }
  static void Give(game::ItemName item, int value) { game::ItemManager::SetItemValue(item, value); }
  static game::GameInBooster& Popup() { return game::GameInBooster::Instance(); }
  /// A move: the nail at `from` into the free hole at `to`.
  void Move(engine::Vector2 from, engine::Vector2 to) {
    Tap(from.x, from.y);
    Tap(to.x, to.y);
  }
};

}  // namespace boosterstest
