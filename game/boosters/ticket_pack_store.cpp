/*
 * Keeps one process-wide pointer to the plugged purchase service and sends purchases through it.
 * The pointer is not owned, so a service has to unplug itself before it is destroyed.
 */
#include "game/boosters/ticket_pack_store.h"

#include "engine/core/log.h"

namespace game {

namespace {
TicketPackStore* g_store = nullptr;
}

void TicketPackStore::Plug(TicketPackStore* store) { g_store = store; }

void TicketPackStore::Unplug(TicketPackStore* store) {
  // A service that leaves after another has taken its place must not unplug the newcomer.
  if (g_store == store) g_store = nullptr;
}

TicketPackStore* TicketPackStore::Current() { return g_store; }

engine::Event<const std::string&>& TicketPackStore::OnPurchaseSuccess() {
  static engine::Event<const std::string&> e;
  return e;
}

bool TicketPackStore::Buy(const std::string& product) {
  if (!g_store) {
    engine::Log::Warning("TicketPackStore: no purchase service in this build; " + product + " was not bought");
    return false;
  }
  g_store->BuyProduct(product);
  return true;
}

}  // namespace game
