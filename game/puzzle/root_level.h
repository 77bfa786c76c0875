#pragma once
// RootLevelOf: the level records — every live object of the stage on screen, its look-ups and its clear.
//
// Generic over the pooled item classes so that this library does not depend on them:
//   struct LevelItems { using Slot = Slot_Item; using Lock = Lock_Item; using Nail = Nail_Item;
//                       using Board = Board_Item; using Key = Key_Item; using Boom = Boom_Item; using Ad = Ad_Item;
//                       using BoomBoard = BoomBoardItem; using Bg = Bg_Item; };
//   using RootLevel = game::RootLevelOf<LevelItems>;
// Each item class gives itself back with ResetPool(); a hole has `hasNail` and `nail_item`, a nail `slot_item` and
// `preslot_item`, and all are components (their transform gives their position).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/level_format/hand_tut.h"
#include "game/level_format/nail.h"
#include "game/level_format/position_key.h"
#include "game/level_format/position_map.h"

namespace game {

template <class Items>
class RootLevelOf {
 public:
  using SlotItem = typename Items::Slot;
  using LockItem = typename Items::Lock;
  using NailItem = typename Items::Nail;
  using BoardItem = typename Items::Board;
  using KeyItem = typename Items::Key;
  using BoomItem = typename Items::Boom;
  using AdItem = typename Items::Ad;
  using BoomBoardItem = typename Items::BoomBoard;
  using BgItem = typename Items::Bg;

  /// Markers of ad-locked holes.
  std::vector<AdItem*> listad;
  /// Every board of the stage in file order; its length is the number of boards that must fall to win.
  std::vector<BoardItem*> listboard;
  /// Keys from "spr:key" entries.
  std::vector<KeyItem*> listkey;
  /// Tutorial hand placements, consumed from the front.
  std::vector<HandTut> listHand;
  /// Bombs from "spr:boom" entries.
  std::vector<BoomItem*> listBoom;
  /// Bombs fixed to boards.
  std::vector<BoomBoardItem*> listBoomBoard;
  /// Points of "savable:nailhidden" entries.
  std::vector<Nail> listHiddenNail;
  /// The background item; a later "savable:bg" replaces the reference.
  BgItem* bgItem = nullptr;
  /// Position key → hole, every hole.
  PositionMap<SlotItem> litsslot_mydictionary;
  /// Position key → lock.
  PositionMap<LockItem> litslock_mydictionary;
  /// Position key → nail.
  PositionMap<NailItem> litsnail_mydictionary;

  /// Returns every object to its pool — holes, locks, nails, boards, keys, bombs, ad markers, bomb boards, the
  /// background — then empties every list and map, then runs `actionafter` if given.
  void ClearRoot(const std::function<void()>& actionafter = {}) {
    // Work on copies: an item going back may touch the records.
    ReleaseAll(litsslot_mydictionary.Values());
    ReleaseAll(litslock_mydictionary.Values());
    ReleaseAll(litsnail_mydictionary.Values());
    ReleaseAll(std::vector<BoardItem*>(listboard));
    ReleaseAll(std::vector<KeyItem*>(listkey));
    ReleaseAll(std::vector<BoomItem*>(listBoom));
    ReleaseAll(std::vector<AdItem*>(listad));
    ReleaseAll(std::vector<BoomBoardItem*>(listBoomBoard));
    if (bgItem) bgItem->ResetPool();

    listad.clear();
    listboard.clear();
    listkey.clear();
    listHand.clear();
    listBoom.clear();
    listBoomBoard.clear();
    listHiddenNail.clear();
    bgItem = nullptr;
    litsslot_mydictionary.Clear();
    litslock_mydictionary.Clear();
    litsnail_mydictionary.Clear();
    if (actionafter) actionafter();
  }

  /// Links a nail with the hole at its position key when that hole has `hasNail`: the hole's nail becomes this
  /// nail, the nail's current and previous hole become this hole, and the nail becomes a child of the hole.
  bool Findslotfornail(NailItem* nail) {
    if (!nail) {
      engine::Log::Error("Findslotfornail: no nail given");
      return false;
    }
    SlotItem* hole = litsslot_mydictionary.Find(PositionKey(nail->transform()->position()));
    if (!hole || !hole->hasNail) return false;
    Link(hole, nail);
    return true;
  }

  /// Links the nail at the hole's position key (if any) with the hole, as Findslotfornail does.
  void Findsnailforslot(SlotItem* hole) {
    if (!hole) return;
    NailItem* nail = litsnail_mydictionary.Find(PositionKey(hole->transform()->position()));
    if (!nail) return;
    Link(hole, nail);
  }

  /// Enters a hole under its position key; a hole already there goes back to its pool first, with the lock at
  /// that key. Its nail stays in the stage, unlinked, until the new hole links it.
  void AddSlot(SlotItem* hole) {
    const std::string key = PositionKey(hole->transform()->position());
    if (SlotItem* old = litsslot_mydictionary.Find(key); old && old != hole) {
      // Children travel with a pooled object: the nail must not go into the pool inside the old hole.
      if (NailItem* nail = old->nail_item) {
        nail->transform()->SetParent(old->transform()->parent(), true);
        if (nail->slot_item == old) nail->slot_item = nullptr;
        if (nail->preslot_item == old) nail->preslot_item = nullptr;
        old->nail_item = nullptr;
      }
      if (LockItem* lock = litslock_mydictionary.Erase(key)) lock->ResetPool();
      old->ResetPool();
    }
    litsslot_mydictionary.Set(key, hole);
  }
  /// Enters a lock under `key`; a lock already there goes back to its pool first.
  void AddLock(const std::string& key, LockItem* lock) {
    if (LockItem* old = litslock_mydictionary.Find(key); old && old != lock) old->ResetPool();
    litslock_mydictionary.Set(key, lock);
  }
  /// Enters a nail under its position key. An earlier nail at that key leaves the map and goes back to its pool,
  /// so a doubled entry cannot strand a pooled object; a hole still pointing at it is emptied.
  void AddNail(NailItem* nail) {
    NailItem* old = litsnail_mydictionary.Set(PositionKey(nail->transform()->position()), nail);
    if (!old || old == nail) return;
    if (old->slot_item && old->slot_item->nail_item == old) old->slot_item->nail_item = nullptr;
    old->ResetPool();
  }

 private:
  template <class T>
  static void ReleaseAll(const std::vector<T*>& items) {
    for (T* item : items)
      if (item) item->ResetPool();
  }
  static void Link(SlotItem* hole, NailItem* nail) {
    hole->nail_item = nail;
    nail->slot_item = hole;
    nail->preslot_item = hole;
    nail->transform()->SetParent(hole->transform(), true);
  }
};

}  // namespace game
