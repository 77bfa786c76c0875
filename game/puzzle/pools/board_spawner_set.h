#pragma once
// BoardSpawnerSet: one spawner class per board kind (BarSpawner, WavySpawner, ...) over the board item type, and
// the kind → pool table built from them.
//
//   using Spawners = game::BoardSpawnerSet<Board_Item>;
//   Spawners::AddAll(*controllerObject);          // once: one spawner component per kind
//   Spawners::FillTable(spawnerDictionary);         // kind name → pool
//   Board_Item* b = spawnerDictionary.at("bar")->Get();

#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "game/level_format/board_kinds.h"
#include "game/puzzle/pools/spawner_wexo.h"

namespace game {

template <class BoardItem>
struct BoardSpawnerSet {
#define SCREWFALL_BOARD_SPAWNER_CLASS(kind, Spawner, Shape) \
  class Spawner : public SpawnerWexo<Spawner, BoardItem> {};
  SCREWFALL_BOARD_KINDS(SCREWFALL_BOARD_SPAWNER_CLASS)
#undef SCREWFALL_BOARD_SPAWNER_CLASS

  using Table = std::map<std::string, ObjectPool<BoardItem>*>;

  /// Adds one spawner per kind to `host` (its items are copied from the template registered under the kind name).
  /// A kind whose spawner already exists elsewhere keeps that one: the new component removes itself.
  static void AddAll(engine::GameObject& host) {
#define SCREWFALL_ADD_BOARD_SPAWNER(kind, Spawner, Shape) host.AddComponent<Spawner>()->_poolItemPrefab = kind;
    SCREWFALL_BOARD_KINDS(SCREWFALL_ADD_BOARD_SPAWNER)
#undef SCREWFALL_ADD_BOARD_SPAWNER
  }

  /// Fills `table` with every kind's pool, unless it already holds entries. Kinds without a spawner are logged and
  /// left out.
  static void FillTable(Table& table) {
    if (!table.empty()) return;
#define SCREWFALL_FILL_BOARD_TABLE(kind, Spawner, Shape)                                  \
  if (Spawner* s = Spawner::get_Instance()) {                                             \
    table[kind] = &s->_pool;                                                              \
  } else {                                                                                \
    engine::Log::Error(std::string("BoardSpawnerSet: no spawner for board kind ") + kind); \
  }
    SCREWFALL_BOARD_KINDS(SCREWFALL_FILL_BOARD_TABLE)
#undef SCREWFALL_FILL_BOARD_TABLE
  }
};

}  // namespace game
