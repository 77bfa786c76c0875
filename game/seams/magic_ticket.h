#pragma once
// MagicTicket: the ticket popup's open flag and its one-shot closing callback.

#include "engine/core/event.h"

namespace game {

class MagicTicket {
 public:
  /// 1 while the ticket popup is open.
  static inline int checkactive = 0;
  /// The page the popup opens on (3: the coin page).
  static inline int checkoption = 0;
  /// Raised once when the ticket popup closes, then cleared.
  static engine::Event<>& DisableAction();
  /// Closes the popup: checkactive 0, DisableAction raised and cleared.
  static void Close();
};

}  // namespace game
