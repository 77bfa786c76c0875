/*
 * Closing sets checkactive to 0 before raising, so listeners already see the popup closed.
 */
#include "game/seams/magic_ticket.h"

namespace game {

engine::Event<>& MagicTicket::DisableAction() {
  static engine::Event<> e;
  return e;
}

void MagicTicket::Close() {
  checkactive = 0;
  DisableAction().Raise();
  DisableAction().Clear();
}

}  // namespace game
