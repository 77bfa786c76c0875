#pragma once
// ItemExchangeButton: a button that pays one reward line for another when tapped.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/item_reward_module.h"

namespace engine::ui {
class Button;
}

namespace game {

class ItemExchangeButton : public engine::Component {
 public:
  /// The price and what it buys.
  ItemRewardModule From;
  ItemRewardModule To;
  /// Analytics source of the payment.
  std::string exchangeName;
  /// The button; the one on this object when unset.
  engine::ui::Button* button = nullptr;

  /// What a tap does: ItemManager::ExchangeItem(From, To, exchangeName). False when the price is not held.
  bool Exchange();

  void Awake() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ItemExchangeButton"; }

 private:
  engine::EventHandle m_click = 0;
  std::weak_ptr<engine::LifeToken> m_buttonAlive;
};

}  // namespace game
