/*
 * Gives each pooled item type its own spawner component by passing the class itself and the item
 * type to SpawnerWexo. Each pairing is a separate instantiation, so every spawner has its own
 * static instance, life token and pool. The classes stay empty, so the template name must be set
 * from outside in _poolItemPrefab before the pool first has to make an item.
 */
#pragma once
// The spawners (pools) of the puzzle's pooled items: empty subclasses that name their item type.

#include "game/puzzle/pools/spawner_wexo.h"
#include "game/puzzle/board_item.h"
#include "game/puzzle/nail_item.h"
#include "game/puzzle/particle_nail_item.h"
#include "game/puzzle/ad_item.h"
#include "game/puzzle/bg_item.h"
#include "game/puzzle/boom_board_item.h"
#include "game/puzzle/boom_item.h"
#include "game/puzzle/hint_item.h"
#include "game/puzzle/key_item.h"
#include "game/puzzle/key_new_item.h"
#include "game/puzzle/lock_item.h"
#include "game/puzzle/slot_board_item.h"
#include "game/puzzle/slot_item.h"

namespace game {

// The first argument must be the class being declared, because the base casts itself to that type
// in Awake.
class NailSpawner : public SpawnerWexo<NailSpawner, Nail_Item> {};
class slot_Spawner : public SpawnerWexo<slot_Spawner, Slot_Item> {};
class slotboard_Spawn : public SpawnerWexo<slotboard_Spawn, Slot_board_Item> {};
class ParticleNailSpawner : public SpawnerWexo<ParticleNailSpawner, ParticleNailItem> {};
class BoomSpawner : public SpawnerWexo<BoomSpawner, Boom_Item> {};
class BoomBoardSpawner : public SpawnerWexo<BoomBoardSpawner, BoomBoardItem> {};
class LockSpawner : public SpawnerWexo<LockSpawner, Lock_Item> {};
class KeySpawner : public SpawnerWexo<KeySpawner, Key_Item> {};
class KeyNewItemSpawner : public SpawnerWexo<KeyNewItemSpawner, KeyNew_Item> {};
class Ad_Spawner : public SpawnerWexo<Ad_Spawner, Ad_Item> {};
class bg_Spawner : public SpawnerWexo<bg_Spawner, Bg_Item> {};
class Hint_Spawner : public SpawnerWexo<Hint_Spawner, Hint_Item> {};

}  // namespace game
