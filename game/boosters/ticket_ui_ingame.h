#pragma once
// TicketUIIngame: the magic and silver ticket counters of the game screen; a tap opens the ticket popup on that
// ticket's page, and the level clock runs again when it closes.

#include <string>

#include "engine/core/component.h"

namespace game {

class TicketUIIngame : public engine::Component {
 public:
  void ActiveUITicket();
  void ActiveUISliverTicket();
  std::string TypeName() const override { return "TicketUIIngame"; }

 private:
  void Open(int page);
};

}  // namespace game
