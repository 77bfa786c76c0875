#pragma once
// SpringTreasureItem: one shown step of the treasure ladder — its rewards, its lock or tick, and its claim or buy
// button.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/profile/item_reward_module.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ItemRewardUI;
struct SpringTreasureDataModule;

class SpringTreasureItem : public engine::Component {
 public:
  int itemID = -1;
  bool isIAP = false;
  std::string iapProduct;
  std::vector<ItemRewardModule> Rewards;
  std::vector<ItemRewardUI*> ItemRewardUIs;
  engine::ui::Button* bClaim = nullptr;
  engine::ui::Button* bIAP = nullptr;
  engine::GameObject* icLock = nullptr;
  engine::GameObject* icTick = nullptr;
  /// The step's number on its badge (optional).
  engine::ui::Text* tStep = nullptr;
  /// The copy used only by the advance animation.
  bool isPrefabItem = false;

  /// Shows step `id` of the ladder with `next` the next step to take.
  void Show(int id, const SpringTreasureDataModule& step, int next);
  /// A tap on the free step's button.
  void OnClickClaim();
  /// The buy button: asks the store for the product.
  void OnClickIAP();
  /// Grants the rewards with the flying effect and announces the paid step.
  void Pay();

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "SpringTreasureItem"; }

 private:
  bool IsNext() const;
  engine::EventHandle m_purchase = 0;
};

}  // namespace game
