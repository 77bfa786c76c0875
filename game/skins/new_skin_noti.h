#pragma once
// NewSkinNoti: the "new skin" marks of the skins page — one saved flag per kind (`newScrewNoti`,
// `newBaseplateNoti`, `newBgNoti`) raised when the wallet gains a skin of that kind and dropped when the player
// looks at that kind's tab.

#include <cstddef>

#include "engine/core/event.h"
#include "game/profile/item_name.h"

namespace game {

struct DataSaveModule;

class NewSkinNoti {
 public:
  /// Raised after any flag changes.
  static engine::Event<> OnChanged;

  /// The record's flag of a skin kind; null for an item that is not one.
  static bool* FlagOf(DataSaveModule& save, ItemName kind);
  /// A skin of this kind was gained and its tab not looked at since.
  static bool IsNew(ItemName kind);
  /// Any of the three kinds is new.
  static bool AnyNew();
  /// Sets the kind's flag, saves and announces; nothing when already set.
  static void MarkNew(ItemName kind);
  /// Drops the kind's flag, saves and announces; nothing when not set.
  static void MarkSeen(ItemName kind);

  /// Starts listening to the wallet: a skin kind whose owned count grows gets its flag. The skins owned now are
  /// not new. Watching again only takes a fresh count.
  static void Watch();
  static void Unwatch();

 private:
  static void OnItem(ItemName name);
  static size_t OwnedCount(ItemName kind);
};

}  // namespace game
