/*
 * Turns growth in the number of owned skins into saved per-kind flags and announces each flag
 * change. Watch records a baseline count for each kind, and OnItem compares later counts with it
 * when the wallet reports a change. MarkNew and MarkSeen write the flag, save, and then raise
 * OnChanged, so listeners that re-read a flag find the new value.
 */
#include "game/skins/new_skin_noti.h"

#include <map>

#include "game/profile/game_manager.h"
#include "game/profile/item_manager.h"

namespace game {
namespace {

constexpr ItemName kKinds[] = {ItemName::SCREW_ID, ItemName::BOARD_ID, ItemName::BACKGROUND_ID};

struct Watcher {
  engine::EventHandle handle = 0;
  // Owned skins per kind at the last look: the wallet reports unlocks as 0 → 1 without the id, and also when an
  // owned skin is granted again, so growth of the set is the one sure sign of a new skin.
  std::map<ItemName, size_t> owned;
};

Watcher& W() {
  static Watcher w;
  return w;
}

}  // namespace

engine::Event<> NewSkinNoti::OnChanged;

bool* NewSkinNoti::FlagOf(DataSaveModule& save, ItemName kind) {
  switch (kind) {
    case ItemName::SCREW_ID: return &save.newScrewNoti;
    case ItemName::BOARD_ID: return &save.newBaseplateNoti;
    case ItemName::BACKGROUND_ID: return &save.newBgNoti;
    default: return nullptr;
  }
}

bool NewSkinNoti::IsNew(ItemName kind) {
  const bool* flag = FlagOf(GameManager::dataSave(), kind);
  return flag && *flag;
}

bool NewSkinNoti::AnyNew() {
  for (ItemName kind : kKinds)
    if (IsNew(kind)) return true;
  return false;
}

void NewSkinNoti::MarkNew(ItemName kind) {
  bool* flag = FlagOf(GameManager::dataSave(), kind);
  // An unchanged flag returns early, which spares a save and an event on repeated unlocks.
  if (!flag || *flag) return;
  *flag = true;
  GameManager::SaveData();
  OnChanged.Raise();
}

void NewSkinNoti::MarkSeen(ItemName kind) {
  bool* flag = FlagOf(GameManager::dataSave(), kind);
  if (!flag || !*flag) return;
  *flag = false;
  GameManager::SaveData();
  OnChanged.Raise();
}

size_t NewSkinNoti::OwnedCount(ItemName kind) {
  const ItemSaveModule* entry = ItemManager::GetItemSaveData(kind);
  return entry ? entry->unlocked.size() : 0;
}

void NewSkinNoti::Watch() {
  Watcher& w = W();
  // The baseline is taken before subscribing, so skins owned by now do not count as growth.
  for (ItemName kind : kKinds) w.owned[kind] = OwnedCount(kind);
  if (!w.handle) w.handle = ItemManager::OnItemValueChanged.Subscribe([](ItemName n, int32_t, int32_t) { OnItem(n); });
}

void NewSkinNoti::Unwatch() {
  Watcher& w = W();
  if (w.handle) ItemManager::OnItemValueChanged.Unsubscribe(w.handle);
  w.handle = 0;
  w.owned.clear();
}

void NewSkinNoti::OnItem(ItemName name) {
  if (!FlagOf(GameManager::dataSave(), name)) return;
  Watcher& w = W();
  const size_t now = OwnedCount(name);
  const auto it = w.owned.find(name);
  // Going from 2 owned to 3 marks the kind; a repeated grant leaves 3 against 3 and does not. A
  // kind without a baseline is not marked.
  const bool grew = it != w.owned.end() && now > it->second;
  // Stored before MarkNew, whose listeners run at once and may lead back here.
  w.owned[name] = now;
  if (grew) MarkNew(name);
}

}  // namespace game
