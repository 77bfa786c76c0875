#pragma once
// PurchaseSheet: what a player sees of the local test store — a sheet over everything with the product's name,
// its price and Buy / Cancel, shown while the store asks. It lives on the purchase unit's object across scenes.

#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class LumInAppPurchase;

class PurchaseSheet : public engine::Component {
 public:
  /// Builds the sheet under the purchase unit's object.
  static PurchaseSheet* Build(LumInAppPurchase* unit);

  void LateUpdate() override;
  std::string TypeName() const override { return "PurchaseSheet"; }

  engine::GameObject* sheet = nullptr;
  engine::ui::Text* title = nullptr;
  engine::ui::Text* price = nullptr;

 private:
  std::string m_shownProduct;
};

}  // namespace game
