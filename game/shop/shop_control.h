#pragma once
// ShopControl: the shop page of the home strip — the product cells, the VIP cells, the two remove-ads offers and
// the free-coins offer paid by a rewarded video; it redraws on show and on every purchase success.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/purchases/iap_product_id_name.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace game {

class HomeFeatureButton;

class ShopControl : public engine::Component {
 public:
  engine::ui::ScrollView* scroll = nullptr;
  engine::GameObject* noads = nullptr;
  engine::GameObject* noadsPack = nullptr;
  /// The section holding both remove-ads cells.
  engine::GameObject* noadsSection = nullptr;
  engine::GameObject* freeCoinPack = nullptr;
  /// The starter pack's cell: sold once.
  engine::GameObject* starterPack = nullptr;
  int32_t maxFreeCoinPerDay = 1;
  /// Coins the free-coins video pays.
  static constexpr int32_t kFreeCoins = 20;
  /// The home page's buttons that change with purchases (remove ads, starter pack, VIP badge).
  std::vector<HomeFeatureButton*> homeButtons;

  /// Where the list opens next time (1 = top).
  static inline float openScrollPos = 1;
  static void SetOpenScrollPos(float value) { openScrollPos = value; }

  /// Remembers the list as built (every cell shown) so cells that hide close up their gap.
  void RecordLayout();
  /// Stacks the shown cells of the list (and of the remove-ads section) top-down without gaps.
  void RebuildLayout();

  /// Shows the page's cells as the record says and scrolls to openScrollPos.
  void Show();
  /// The page was left: the next opening starts at the top.
  void Hidden();
  void OnClickFreeCoin();
  void OnPurchaseSuccess(IAPProductIDName name);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "ShopControl"; }

 private:
  struct Stack {
    engine::ui::RectTransform* parent = nullptr;
    float height = 0;
    std::vector<engine::ui::RectTransform*> children;
    std::vector<float> tops, slots;
  };
  static Stack Record(engine::ui::RectTransform* parent);
  /// Restacks one parent; `shrink` tells how much shorter a child has become. Returns the parent's new height.
  static float Restack(const Stack& s, float (*shrink)(const ShopControl&, engine::ui::RectTransform*),
                       const ShopControl& self);
  void ApplyVisibility();
  Stack m_list, m_section;
  engine::EventHandle m_success = 0, m_claim = 0;
};

}  // namespace game
