/*
 * Opens the ticket popup from the game screen and arranges for the level clock to resume when it
 * closes.
 */
#include "game/boosters/ticket_ui_ingame.h"

#include "game/boosters/magic_ticket.h"
#include "game/puzzle/level_timer_link.h"

namespace game {

void TicketUIIngame::ActiveUITicket() { Open(MagicTicket::kMagicPage); }

void TicketUIIngame::ActiveUISliverTicket() { Open(MagicTicket::kSilverPage); }

void TicketUIIngame::Open(int page) {
  // Leaving here also avoids adding a second Resume for one closing.
  if (MagicTicket::IsOpen()) return;
  MagicTicket::DisableAction().Subscribe([] { LevelTimerLink::Resume(); });
  MagicTicket::Open(page);
}

}  // namespace game
