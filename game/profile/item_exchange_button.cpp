/*
 * Wires a button's clicks to an item exchange: Awake subscribes and OnDestroy unsubscribes.
 */
#include "game/profile/item_exchange_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/profile/item_manager.h"

namespace game {

bool ItemExchangeButton::Exchange() { return ItemManager::ExchangeItem(From, To, exchangeName); }

void ItemExchangeButton::Awake() {
  if (button == nullptr) button = gameObject()->GetComponent<engine::ui::Button>();
  if (button == nullptr) return;
  m_buttonAlive = button->lifeToken();
  m_click = button->onClick.Subscribe([this] { Exchange(); });
}

void ItemExchangeButton::OnDestroy() {
  // The button may be destroyed first; its expired token then keeps the raw pointer from being
  // touched.
  if (m_click != 0 && !m_buttonAlive.expired()) button->onClick.Unsubscribe(m_click);
  m_click = 0;
}

}  // namespace game
